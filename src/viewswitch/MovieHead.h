// What a movie is, read from its own bytes: the container (FLV, or MP4 / F4V), the video and
// sound codecs and the picture size. Plain functions over bytes; the caller reads the file.
#pragma once

#include <string>
#include <string_view>

#include "moviefile/MovieKind.h"
#include "moviefile/SphericalVideo.h"

namespace veltrona::html5 {

// The container, as moviefile::MovieKindOf tells it from a file's first bytes.
using Container = moviefile::MovieKind;
enum class VideoCodec { None, SorensonSpark, Vp6, H264, H265, Other };
enum class AudioCodec { None, Aac, Mp3, Other };

struct MovieHead {
    Container container = Container::Unknown;
    VideoCodec video = VideoCodec::None;
    AudioCodec audio = AudioCodec::None;
    int width = 0; // 0 when the movie does not say
    int height = 0;
    // An MP4 / F4V whose index (its "moov" box) comes after the media data: a browser can start
    // it only once it has fetched the end of the file.
    bool indexLast = false;
    // Clockwise degrees the video track's matrix turns the picture when it is shown (phones
    // write 90 for a movie filmed upright); 0 for an FLV, which has no such matrix.
    int rotation = 0;
    // H.264 in a profile every browser and phone decodes: Baseline, Main, Extended or High,
    // which are 8-bit 4:2:0 (High 10, 4:2:2 and 4:4:4 are not). True for other codecs.
    bool commonProfile = true;
    // How a 360° camera marked the picture (MP4 only).
    moviefile::SphericalVideo spherical;
};

// The largest picture every visitor's browser decodes and draws: H.264 decoders and WebGL
// textures of phones stop at 4096 wide, and an equirectangular movie is twice as wide as high.
inline constexpr int WebMaxWidth = 4096;
inline constexpr int WebMaxHeight = 2048;

// An FLV from its first bytes (the first megabyte holds the tags that say it all): the codec of
// the first video tag and of the first sound tag, the size from the onMetaData tag.
MovieHead ReadFlvHead(std::string_view firstBytes);

// An MP4 or F4V from the contents of its "moov" box (without the box's own header): the first
// video track's sample entry and size, the first sound track's sample entry.
MovieHead ReadMp4Moov(std::string_view moov);

// Words for the window and the command line: "H.264", "Sorenson Spark", "VP6" ...
std::string CodecName(VideoCodec codec);
std::string CodecName(AudioCodec codec);

} // namespace veltrona::html5
