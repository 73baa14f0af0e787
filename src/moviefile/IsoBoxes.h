// The boxes of the MP4 family (MP4, F4V, MOV): each a 32-bit size (or 1 and a 64-bit size, or 0
// for "to the end"), four letters of type and a payload, laid out one after another and nested.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace veltrona::moviefile {

// The big-endian number of n bytes (at most 8) at a place in bytes the caller has checked.
uint64_t BigEndian(std::string_view bytes, size_t at, size_t n);

// Where a box starts among boxes laid out one after another, read from its header.
struct BoxHeader {
    std::string type; // four characters
    uint64_t headerSize = 0;
    uint64_t size = 0; // header included; 0 when unreadable
};
// The header at the start of bytes (8 or 16 of them); a size of 0 in the file means "to the
// end", given as remaining.
BoxHeader ReadBoxHeader(std::string_view bytes, uint64_t remaining);

// Calls visit(type, payload) for each box laid out in bytes; stops at a damaged header.
template <typename Visit> void EachBox(std::string_view bytes, Visit visit) {
    size_t at = 0;
    while (at + 8 <= bytes.size()) {
        const BoxHeader h = ReadBoxHeader(bytes.substr(at), bytes.size() - at);
        if (h.size < h.headerSize || h.size == 0 || h.size > bytes.size() - at)
            return;
        visit(h.type, bytes.substr(at + h.headerSize, h.size - h.headerSize));
        at += h.size;
    }
}

// The payload of the first box of that type among the boxes in bytes; nothing when there is none.
std::optional<std::string_view> ChildBox(std::string_view bytes, std::string_view type);

// The picture size a track header (the payload of "tkhd") gives, in whole pixels; 0 by 0 when
// it is too short to hold one.
struct TrackPictureSize {
    int width = 0;
    int height = 0;
};
TrackPictureSize ReadTrackPictureSize(std::string_view tkhd);
// How far the track header's matrix turns the picture when it is shown, clockwise in whole
// degrees (0, 90, 180, 270 for the matrices cameras and phones write); 0 when it is too short.
int ReadTrackRotation(std::string_view tkhd);

// Where a box lies in a file: its payload's first byte and length.
struct BoxPlace {
    uint64_t payloadAt = 0;
    uint64_t payloadSize = 0;
};
// Reads up to n bytes of the file at an offset (fewer at its end, none when it cannot).
using ReadAt = std::function<std::string(uint64_t at, size_t n)>;
// The first top-level box of that type in a file of fileSize bytes, found by reading the box
// headers one after another; nothing when the file has none or a damaged header comes first.
std::optional<BoxPlace> FindTopLevelBox(const ReadAt& read, uint64_t fileSize,
                                        std::string_view type);

// The largest movie index (the "moov" box) read into memory: far above that of a movie of hours.
constexpr uint64_t MostMovieIndexBytes = 256ull << 20;
// The payload of a file's movie index, read whole; nothing when the file has none, when it is
// larger than MostMovieIndexBytes or when it cannot be read whole.
std::optional<std::string> ReadMovieIndex(const ReadAt& read, uint64_t fileSize);

} // namespace veltrona::moviefile
