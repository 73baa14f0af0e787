// A 360° camera's marking added to an MP4 that ffmpeg wrote, for the tests of camera movies:
// ffmpeg cannot write the spherical boxes or the XMP packet into an MP4.
#pragma once

#include "moviefile/IsoBoxes.h"

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

namespace veltrona::test {

inline std::string Be32(uint64_t v) {
    return {char(v >> 24), char(v >> 16), char(v >> 8), char(v)};
}

inline std::string Box(const std::string& type, const std::string& payload) {
    return Be32(8 + payload.size()) + type + payload;
}

inline std::string FullBox(const std::string& type, const std::string& payload) {
    return Box(type, std::string(4, '\0') + payload);
}

// The boxes again, the payload of the first of that type changed (the others as they were).
inline std::string Rewrite(std::string_view boxes, const std::string& type,
                           const std::function<std::string(std::string_view)>& change) {
    std::string out;
    bool done = false;
    moviefile::EachBox(boxes, [&](const std::string& t, std::string_view payload) {
        const bool hit = !done && t == type;
        done = done || hit;
        out += Box(t, hit ? change(payload) : std::string(payload));
    });
    return out;
}

// How a camera marks its movie: the older XMP packet in the track, or the newer boxes in the
// video's sample entry.
enum class Marking { None, Xmp, Boxes };

// Adds the marking to an MP4 ffmpeg wrote (one video track, its index last, so that no offset
// into the media data moves).
inline std::string Mark(const std::string& mp4, Marking marking, const std::string& projection,
                        const std::string& stereo) {
    if (marking == Marking::None)
        return mp4;
    return Rewrite(mp4, "moov", [&](std::string_view moov) {
        return Rewrite(moov, "trak", [&](std::string_view trak) {
            if (marking == Marking::Xmp)
                return std::string(trak) +
                       Box("uuid", std::string("\xFF\xCC\x82\x63\xF8\x55\x4A\x93\x88\x14\x58\x7A"
                                               "\x02\x52\x1F\xDD",
                                               16) +
                                       "<rdf:SphericalVideo><GSpherical:Spherical>true</"
                                       "GSpherical:Spherical><GSpherical:ProjectionType>" +
                                       projection + "</GSpherical:ProjectionType>" +
                                       "<GSpherical:StereoMode>" + stereo +
                                       "</GSpherical:StereoMode></rdf:SphericalVideo>");
            const std::string proj = projection == "cubemap"
                                         ? FullBox("cbmp", std::string(8, '\0'))
                                         : FullBox("equi", std::string(16, '\0'));
            const char mode = stereo == "top-bottom" ? 1 : stereo == "left-right" ? 2 : 0;
            const std::string boxes =
                FullBox("st3d", std::string(1, mode)) +
                Box("sv3d", FullBox("svhd", std::string(1, '\0')) +
                                Box("proj", FullBox("prhd", std::string(12, '\0')) + proj));
            const auto into = [&](const char* type, auto inner) {
                return [type, inner](std::string_view p) { return Rewrite(p, type, inner); };
            };
            const auto entry = [&](std::string_view stsd) {
                const std::string_view entries = stsd.substr(8);
                const std::string type(entries.substr(4, 4));
                return std::string(stsd.substr(0, 8)) +
                       Rewrite(entries, type,
                               [&](std::string_view e) { return std::string(e) + boxes; });
            };
            return Rewrite(trak, "mdia", into("minf", into("stbl", into("stsd", entry))));
        });
    });
}

} // namespace veltrona::test
