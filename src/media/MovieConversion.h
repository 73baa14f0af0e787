// Converting a movie into another container, with or without re-encoding its pictures, through
// GStreamer. Memory use does not depend on the movie's length; the target appears only whole.
#pragma once

#include <filesystem>
#include <functional>
#include <string>

namespace veltrona {

enum class MovieContainer { Flv, Mp4 };
enum class VideoHandling { Copy, EncodeH264 };

struct ConversionRequest {
    std::filesystem::path source, target;
    MovieContainer container = MovieContainer::Mp4;
    VideoHandling video = VideoHandling::Copy;
};

// Writes the source's pictures and sound into the container: with Copy the pictures are carried
// over as they are, with EncodeH264 they are encoded anew in H.264 at a quality close to the
// source. Sound the container cannot carry is encoded as AAC; other sound is carried over.
// progress(fraction 0..1) may be null; it returns false to cancel.
// Writes through a temporary name in the target's folder and renames on success; removes it on
// failure/cancel. Returns an empty string on success, otherwise a plain-words reason.
std::string ConvertMovie(const ConversionRequest& request,
                         const std::function<bool(double)>& progress);

// The reason ConvertMovie gives when progress asked it to stop.
inline constexpr const char* ConversionCancelledText = "The conversion was cancelled.";

} // namespace veltrona
