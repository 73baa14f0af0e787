/*
 * Reads a movie's codecs and picture size out of its bytes. ReadFlvHead walks the FLV tags in a
 * buffer: it takes the codec id from the first byte of the first video tag and of the first sound
 * tag, and the size from a script tag. ReadMp4Moov goes over the track kinds of a moov box's
 * contents. The helpers in the unnamed namespace map moviefile's FLV codec enums and the avcC
 * profile onto this module's types, and CodecName turns the codecs into words.
 */
#include "MovieHead.h"

#include "moviefile/FlvTags.h"
#include "moviefile/Mp4SampleTables.h"

#include <algorithm>
#include <optional>

namespace veltrona::html5 {

namespace {

// A picture size onMetaData gives, when it is a plausible one.
int MetaDataSize(std::string_view data, std::string_view name) {
    const double v = moviefile::FlvMetaDataNumber(data, name).value_or(0);
    // A missing number reads as 0, and NaN, negatives and sizes of 100000 or more give 0 too. A
    // fraction is cut, so 1919.7 gives 1919.
    return v > 0 && v < 100000 ? int(v) : 0;
}

VideoCodec FlvVideo(unsigned id) {
    // Ids outside the named cases land on Other after the switch.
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
bool CommonH264Profile(int profile) {
    return profile == 0 || profile == 66 || profile == 77 || profile == 88 || profile == 100;
}

} // namespace

MovieHead ReadFlvHead(std::string_view b) {
    using moviefile::FlvTagType;
    MovieHead head;
    const std::optional<uint64_t> first = moviefile::FlvFirstTagAt(b);
    // No FLV header was found, so the head stays an unknown container, which ChooseMovieForm calls
    // unusable.
    if (!first)
        return head;
    head.container = Container::Flv;
    bool videoSeen = false, audioSeen = false;
    // Stops at the end of the buffer, at a tag head that cannot be read (as when the first
    // megabyte ends mid-tag), or once both codecs and the size are known. A movie without sound is
    // read on to the end.
    for (uint64_t at = *first; at < b.size() && !(videoSeen && audioSeen && head.width > 0);) {
        const std::optional<moviefile::FlvTagHead> tag = moviefile::ReadFlvTagHead(b.substr(at));
        if (!tag)
            break;
        const size_t dataAt = at + moviefile::FlvTagHeaderSize;
        // The start is held to b.size() so substr never throws, and data comes out shorter than
        // dataSize when the tag runs past the buffer.
        const std::string_view data = b.substr(std::min<size_t>(dataAt, b.size()), tag->dataSize);
        if (tag->type == uint8_t(FlvTagType::Video) && !videoSeen && !data.empty()) {
            head.video = FlvVideo(moviefile::FlvVideoCodecId(data[0]));
            videoSeen = true;
        } else if (tag->type == uint8_t(FlvTagType::Audio) && !audioSeen && !data.empty()) {
            head.audio = FlvAudio(moviefile::FlvSoundCodecId(data[0]));
            audioSeen = true;
        } else if (tag->type == uint8_t(FlvTagType::Script) && head.width == 0) {
            head.width = MetaDataSize(data, "width");
            head.height = MetaDataSize(data, "height");
            if (head.width == 0 || head.height == 0)
                head.width = head.height = 0;
        }
        at += moviefile::FlvTagFrame + tag->dataSize;
    }
    return head;
}

MovieHead ReadMp4Moov(std::string_view moov) {
    MovieHead head;
    head.container = Container::Mp4;
    for (const moviefile::Mp4TrackKind& track : moviefile::ReadMp4TrackKinds(moov)) {
        const std::string& entry = track.sampleEntry;
        // Only the first video track counts: after it, video is no longer None, even when its
        // sample entry was not recognised.
        if (track.handler == "vide" && head.video == VideoCodec::None) {
            head.video = entry == "avc1" || entry == "avc3"   ? VideoCodec::H264
                         : entry == "hvc1" || entry == "hev1" ? VideoCodec::H265
                         : entry == "VP6F" || entry == "vp6f" ? VideoCodec::Vp6
                                                              : VideoCodec::Other;
            head.width = track.width;
            head.height = track.height;
            head.rotation = track.rotation;
            // commonProfile keeps its default of true for every other codec.
            if (head.video == VideoCodec::H264)
                head.commonProfile = CommonH264Profile(track.h264Profile);
        } else if (track.handler == "soun" && head.audio == AudioCodec::None) {
            // "mp4a" holds AAC in every F4V; MP3 in MP4 is ".mp3" or "mp4a" with MP3's object
            // type, which browsers play as well.
            head.audio = entry == "mp4a"   ? AudioCodec::Aac
                         : entry == ".mp3" ? AudioCodec::Mp3
                                           : AudioCodec::Other;
        }
    }
    // Read from the whole moov, apart from the track loop.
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
