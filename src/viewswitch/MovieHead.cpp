#include "MovieHead.h"

#include "moviefile/FlvTags.h"
#include "moviefile/IsoBoxes.h"
#include "moviefile/MovieKind.h"

#include <bit>
#include <cstring>

namespace veltrona::html5 {

using moviefile::BigEndian;
using moviefile::EachBox;

namespace {

// The number stored under an AMF0 key ("width", "height") in the onMetaData tag's data.
double AmfNumber(std::string_view data, std::string_view key) {
    std::string pattern;
    pattern += char(0);
    pattern += char(key.size());
    pattern += key;
    pattern += char(0); // the number marker
    const size_t at = data.find(pattern);
    if (at == std::string_view::npos || at + pattern.size() + 8 > data.size())
        return 0;
    const double v = std::bit_cast<double>(BigEndian(data, at + pattern.size(), 8));
    return v > 0 && v < 100000 ? v : 0;
}

VideoCodec FlvVideo(unsigned id) {
    switch (moviefile::FlvVideoCodec(id)) {
    case moviefile::FlvVideoCodec::SorensonSpark:
        return VideoCodec::SorensonSpark;
    case moviefile::FlvVideoCodec::Vp6:
    case moviefile::FlvVideoCodec::Vp6Alpha:
        return VideoCodec::Vp6;
    case moviefile::FlvVideoCodec::Avc:
        return VideoCodec::H264;
    }
    return VideoCodec::Other;
}

AudioCodec FlvAudio(unsigned id) {
    switch (moviefile::FlvSoundCodec(id)) {
    case moviefile::FlvSoundCodec::Mp3:
    case moviefile::FlvSoundCodec::Mp3At8kHz:
        return AudioCodec::Mp3;
    case moviefile::FlvSoundCodec::Aac:
        return AudioCodec::Aac;
    }
    return AudioCodec::Other;
}

// Whether the avcC of an H.264 sample entry names a profile of 8-bit 4:2:0 pictures: Baseline
// (66), Main (77), Extended (88) or High (100). A missing avcC says nothing against it.
bool CommonH264Profile(std::string_view entryBox) {
    // The sample entry's header (8 bytes) and its own fields (78) come before its boxes.
    constexpr size_t BoxesAt = 8 + 78;
    if (entryBox.size() < BoxesAt)
        return true;
    const std::optional<std::string_view> avcC =
        moviefile::ChildBox(entryBox.substr(BoxesAt), "avcC");
    if (!avcC || avcC->size() < 2)
        return true;
    const unsigned profile = static_cast<unsigned char>((*avcC)[1]);
    return profile == 66 || profile == 77 || profile == 88 || profile == 100;
}

} // namespace

MovieHead ReadFlvHead(std::string_view b) {
    MovieHead head;
    if (moviefile::MovieKindOf(b) != Container::Flv || b.size() < 9)
        return head;
    head.container = Container::Flv;
    size_t at = size_t(BigEndian(b, 5, 4)) + 4; // the header, then the first previous-tag size
    bool videoSeen = false, audioSeen = false;
    while (at + 11 <= b.size() && !(videoSeen && audioSeen && head.width > 0)) {
        const unsigned type = static_cast<unsigned char>(b[at]) & 0x1F;
        const size_t size = size_t(BigEndian(b, at + 1, 3));
        const std::string_view data = b.substr(at + 11, std::min(size, b.size() - at - 11));
        if (type == 9 && !videoSeen && !data.empty()) {
            head.video = FlvVideo(static_cast<unsigned char>(data[0]) & 0x0F);
            videoSeen = true;
        } else if (type == 8 && !audioSeen && !data.empty()) {
            head.audio = FlvAudio(static_cast<unsigned char>(data[0]) >> 4);
            audioSeen = true;
        } else if (type == 18 && head.width == 0) {
            head.width = int(AmfNumber(data, "width"));
            head.height = int(AmfNumber(data, "height"));
            if (head.width == 0 || head.height == 0)
                head.width = head.height = 0;
        }
        at += 11 + size + 4;
    }
    return head;
}

MovieHead ReadMp4Moov(std::string_view moov) {
    MovieHead head;
    head.container = Container::Mp4;
    EachBox(moov, [&](const std::string& type, std::string_view trak) {
        if (type != "trak")
            return;
        std::string handler, entry;
        std::string_view entryBox;
        int width = 0, height = 0;
        EachBox(trak, [&](const std::string& t, std::string_view payload) {
            if (t == "tkhd") {
                const moviefile::TrackPictureSize size = moviefile::ReadTrackPictureSize(payload);
                width = size.width;
                height = size.height;
            } else if (t == "mdia") {
                EachBox(payload, [&](const std::string& m, std::string_view mp) {
                    if (m == "hdlr" && mp.size() >= 12)
                        handler = std::string(mp.substr(8, 4));
                    if (m != "minf")
                        return;
                    EachBox(mp, [&](const std::string& n, std::string_view np) {
                        if (n != "stbl")
                            return;
                        EachBox(np, [&](const std::string& s, std::string_view sp) {
                            if (s == "stsd" && sp.size() >= 16) {
                                entry = std::string(sp.substr(12, 4));
                                entryBox = sp.substr(8);
                            }
                        });
                    });
                });
            }
        });
        if (handler == "vide" && head.video == VideoCodec::None) {
            head.video = entry == "avc1" || entry == "avc3"   ? VideoCodec::H264
                         : entry == "hvc1" || entry == "hev1" ? VideoCodec::H265
                         : entry == "VP6F" || entry == "vp6f" ? VideoCodec::Vp6
                                                              : VideoCodec::Other;
            head.width = width;
            head.height = height;
            if (head.video == VideoCodec::H264)
                head.commonProfile = CommonH264Profile(entryBox);
        } else if (handler == "soun" && head.audio == AudioCodec::None) {
            // "mp4a" holds AAC in every F4V; MP3 in MP4 is ".mp3" or "mp4a" with MP3's object
            // type, which browsers play as well.
            head.audio = entry == "mp4a"   ? AudioCodec::Aac
                         : entry == ".mp3" ? AudioCodec::Mp3
                                           : AudioCodec::Other;
        }
    });
    head.spherical = moviefile::ReadSphericalVideo(moov);
    return head;
}

std::string CodecName(VideoCodec codec) {
    switch (codec) {
    case VideoCodec::None:
        return "no picture";
    case VideoCodec::SorensonSpark:
        return "Sorenson Spark";
    case VideoCodec::Vp6:
        return "On2 VP6";
    case VideoCodec::H264:
        return "H.264";
    case VideoCodec::H265:
        return "H.265";
    case VideoCodec::Other:
        break;
    }
    return "another video codec";
}

std::string CodecName(AudioCodec codec) {
    switch (codec) {
    case AudioCodec::None:
        return "no sound";
    case AudioCodec::Aac:
        return "AAC sound";
    case AudioCodec::Mp3:
        return "MP3 sound";
    case AudioCodec::Other:
        break;
    }
    return "other sound";
}

} // namespace veltrona::html5
