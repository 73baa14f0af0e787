#include "Mp4IndexFirst.h"

#include <limits>

namespace veltrona::moviefile {

namespace {

struct TopBox {
    std::string type;
    uint64_t at = 0;
    uint64_t headerSize = 0;
    uint64_t size = 0;
};

void PutBigEndian(std::string& bytes, size_t at, size_t n, uint64_t value) {
    for (size_t i = 0; i < n; ++i)
        bytes[at + n - 1 - i] = char((value >> (8 * i)) & 0xFF);
}

// Moves every chunk offset in [from, to) of the source by shift, in the boxes laid out in
// bytes[begin, end) of the index and in the boxes nested in them; the boxes that hold sample
// tables are the only ones entered.
Done MoveChunkOffsets(std::string& index, size_t begin, size_t end, uint64_t from, uint64_t to,
                      uint64_t shift) {
    size_t at = begin;
    while (at + 8 <= end) {
        const BoxHeader h = ReadBoxHeader(std::string_view(index).substr(at, end - at), end - at);
        if (h.size < h.headerSize || h.size == 0 || h.size > end - at)
            return Failure::Error("the movie's index is damaged");
        const size_t payload = at + size_t(h.headerSize), payloadEnd = at + size_t(h.size);
        if (h.type == "trak" || h.type == "mdia" || h.type == "minf" || h.type == "stbl") {
            if (Done moved = MoveChunkOffsets(index, payload, payloadEnd, from, to, shift); !moved)
                return moved;
        } else if (h.type == "stco" || h.type == "co64") {
            // Version and flags, the number of entries, then the offsets of 4 or 8 bytes.
            const size_t width = h.type == "stco" ? 4 : 8;
            if (payloadEnd - payload < 8)
                return Failure::Error("the movie's index is damaged");
            const uint64_t count = BigEndian(index, payload + 4, 4);
            if (count > (payloadEnd - payload - 8) / width)
                return Failure::Error("the movie's index is damaged");
            for (uint64_t k = 0; k < count; ++k) {
                const size_t place = payload + 8 + size_t(k) * width;
                const uint64_t offset = BigEndian(index, place, width);
                if (offset < from || offset >= to)
                    continue;
                const uint64_t moved = offset + shift;
                if (width == 4 && moved > std::numeric_limits<uint32_t>::max())
                    return Failure::Error("a chunk offset would no longer fit in 32 bits");
                PutBigEndian(index, place, width, moved);
            }
        }
        at = payloadEnd;
    }
    return {};
}

} // namespace

Outcome<IndexFirstLayout> LayOutIndexFirst(const ReadAt& read, uint64_t fileSize) {
    IndexFirstLayout layout;
    std::vector<TopBox> boxes;
    uint64_t at = 0;
    while (at + 8 <= fileSize) {
        const BoxHeader h = ReadBoxHeader(read(at, 16), fileSize - at);
        if (h.size < h.headerSize || h.size == 0 || h.size > fileSize - at) {
            return Failure::Error("a box of the movie is damaged");
        }
        boxes.push_back({h.type, at, h.headerSize, h.size});
        at += h.size;
    }
    size_t moov = boxes.size(), mdat = boxes.size();
    for (size_t k = 0; k < boxes.size(); ++k) {
        if (boxes[k].type == "moov" && moov == boxes.size())
            moov = k;
        if (boxes[k].type == "mdat" && mdat == boxes.size())
            mdat = k;
    }
    if (moov == boxes.size() || mdat == boxes.size() || moov < mdat)
        return layout;
    layout.needed = true;

    const TopBox& m = boxes[moov];
    const uint64_t payloadSize = m.size - m.headerSize;
    if (payloadSize > MostMovieIndexBytes) {
        return Failure::Error("the movie's index is too large");
    }
    // The index keeps its header's form; a size given as "to the end of the file" is written
    // out (at most MostMovieIndexBytes: it fits in 32 bits).
    layout.index.assign(size_t(m.headerSize), '\0');
    PutBigEndian(layout.index, 0, 4, m.headerSize == 16 ? 1 : m.size);
    layout.index.replace(4, 4, "moov");
    if (m.headerSize == 16)
        PutBigEndian(layout.index, 8, 8, m.size);
    const std::string payload = read(m.at + m.headerSize, size_t(payloadSize));
    if (payload.size() != payloadSize) {
        return Failure::Error("the movie's index could not be read");
    }
    layout.index += payload;

    // Everything from the first media data box up to the index moves back by the index's size;
    // what follows the index keeps its place.
    const uint64_t shift = layout.index.size();
    if (Done moved = MoveChunkOffsets(layout.index, size_t(m.headerSize), layout.index.size(),
                                      boxes[mdat].at, m.at, shift);
        !moved)
        return std::move(moved).takeFailure();

    const auto range = [&](uint64_t offset, uint64_t size) {
        if (!layout.pieces.empty() && !layout.pieces.back().index &&
            layout.pieces.back().offset + layout.pieces.back().size == offset)
            layout.pieces.back().size += size;
        else
            layout.pieces.push_back({false, offset, size});
    };
    for (size_t k = 0; k < boxes.size(); ++k) {
        if (k == mdat)
            layout.pieces.push_back({true, 0, shift});
        if (k != moov)
            range(boxes[k].at, boxes[k].size);
    }
    // A few bytes after the last box, too few for a box, stay at the end.
    if (at < fileSize)
        range(at, fileSize - at);
    return layout;
}

} // namespace veltrona::moviefile
