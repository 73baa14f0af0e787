// What a movie file carries, as far as repackaging it needs to know: the codec of its first
// video and first sound stream and its duration. Read with GStreamer's discoverer.
#pragma once

#include "outcome/Outcome.h"

#include <cstdint>
#include <filesystem>
#include <string>

namespace veltrona::media {

enum class VideoCodec { None, H264, Other };
enum class AudioCodec { None, Aac, Mp3, Other };

struct SourceStreams {
    VideoCodec video = VideoCodec::None;
    AudioCodec audio = AudioCodec::None;
    std::string videoName;        // the codec in words ("H.264 (High Profile)")
    std::string audioName;        // likewise, empty without sound
    std::uint64_t durationNs = 0; // 0 when unknown
};

// The streams of a movie, or the reason in plain words why it cannot be read.
Outcome<SourceStreams> ReadSourceStreams(const std::filesystem::path& movie);

} // namespace veltrona::media
