/*
 * Reads the boxes of the MP4 family and a few fields inside them. BigEndian builds numbers from
 * bytes, and ReadBoxHeader turns 8 or 16 of them into a type and a size. FindTopLevelBox walks a
 * file's top-level headers through the ReadAt callback, reading 16 bytes per box and stepping on
 * by each box's size. ReadMovieIndex uses that walk to find moov and read its payload whole. The
 * track header readers pick their offsets from the version byte.
 */
#include "IsoBoxes.h"

#include <cmath>
#include <numbers>

namespace veltrona::moviefile {

// Bytes go in most significant first: 00 00 01 10 with n = 4 gives 272.
uint64_t BigEndian(std::string_view b, size_t at, size_t n) {
    uint64_t v = 0;
    for (size_t i = 0; i < n; ++i)
        v = (v << 8) | static_cast<unsigned char>(b[at + i]);
    return v;
}

BoxHeader ReadBoxHeader(std::string_view b, uint64_t remaining) {
    BoxHeader h;
    if (b.size() < 8)
        return h;
    h.type = std::string(b.substr(4, 4));
    h.headerSize = 8;
    h.size = BigEndian(b, 0, 4);
    // A size of 1 means a 64-bit size follows the type. With fewer than 16 bytes the header comes
    // back with size 0, which callers treat as damaged.
    if (h.size == 1) {
        if (b.size() < 16)
            return BoxHeader{};
        h.headerSize = 16;
        h.size = BigEndian(b, 8, 8);
    } else if (h.size == 0) {
        h.size = remaining;
    }
    return h;
}

std::optional<std::string_view> ChildBox(std::string_view bytes, std::string_view type) {
    std::optional<std::string_view> found;
    // EachBox visits every box, so the !found check is what keeps the first match.
    EachBox(bytes, [&](const std::string& t, std::string_view payload) {
        if (!found && t == type)
            found = payload;
    });
    return found;
}

std::optional<BoxPlace> FindTopLevelBox(const ReadAt& read, uint64_t fileSize,
                                        std::string_view type) {
    uint64_t at = 0;
    // Sixteen bytes are read so that a 64-bit size fits. Near the end of the file a short read
    // gives ReadBoxHeader too few bytes, and its size of 0 stops the walk.
    while (at + 8 <= fileSize) {
        const std::string bytes = read(at, 16);
        const BoxHeader h = ReadBoxHeader(bytes, fileSize - at);
        // A size of 0 here would never advance `at`.
        if (h.size < h.headerSize || h.size == 0 || h.size > fileSize - at)
            return std::nullopt;
        if (h.type == type)
            return BoxPlace{at + h.headerSize, h.size - h.headerSize};
        at += h.size;
    }
    return std::nullopt;
}

std::optional<std::string> ReadMovieIndex(const ReadAt& read, uint64_t fileSize) {
    const std::optional<BoxPlace> place = FindTopLevelBox(read, fileSize, "moov");
    // The declared size is checked before reading, so a huge moov is never allocated.
    if (!place || place->payloadSize > MostMovieIndexBytes)
        return std::nullopt;
    std::string moov = read(place->payloadAt, size_t(place->payloadSize));
    // A short read, such as a file shorter than its headers claim, yields nothing.
    if (moov.size() != place->payloadSize)
        return std::nullopt;
    return moov;
}

int ReadTrackRotation(std::string_view tkhd) {
    // The matrix {a b u, c d v, x y w} lies just before the width and height; a and b are
    // 16.16 fixed-point numbers, the cosine and sine of the turn.
    const size_t at = !tkhd.empty() && tkhd[0] == 1 ? 52 : 40;
    // The 36 bytes are the matrix's nine 32-bit entries.
    if (tkhd.size() < at + 36)
        return 0;
    const auto fixed = [&](size_t i) {
        // The signed cast keeps negative values: 0xFFFF0000 gives -1.0.
        return double(int32_t(uint32_t(BigEndian(tkhd, at + 4 * i, 4)))) / 65536.0;
    };
    const double degrees = std::atan2(fixed(1), fixed(0)) * 180.0 / std::numbers::pi;
    // With a = 0 and b = -1, atan2 gives -90, and adding 360 before the modulo turns it into 270.
    return (int(std::lround(degrees)) + 360) % 360;
}

TrackPictureSize ReadTrackPictureSize(std::string_view tkhd) {
    // Width and height are 16.16 fixed-point numbers after the times, which version 1 holds in
    // 64 bits.
    const size_t at = !tkhd.empty() && tkhd[0] == 1 ? 88 : 76;
    if (tkhd.size() < at + 8)
        return {};
    // Shifting by 16 drops the fraction: 0x01400000 gives 320.
    return {int(BigEndian(tkhd, at, 4) >> 16), int(BigEndian(tkhd, at + 4, 4) >> 16)};
}

} // namespace veltrona::moviefile
