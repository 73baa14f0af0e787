// Repackaging a movie into another container, for the web folder: an F4V/MP4 movie becomes an
// FLV that the Flash emulator can read; an FLV becomes the H.264 MP4 that every browser plays,
// its pictures carried over (H.264) or encoded anew (Sorenson Spark, VP6), sound that MP4 cannot
// carry encoded as AAC. The common F4V (H.264 with AAC or MP3) is repackaged from its own sample
// tables at the speed of a file copy; everything else runs a GStreamer pipeline. Both in
// constant memory; the caller sees the progress and may cancel.
#pragma once

#include "outcome/Outcome.h"

#include <filesystem>
#include <functional>
#include <optional>
#include <string>

namespace veltrona::media {

enum class MovieContainer { Flv, Mp4 };
enum class VideoHandling { Copy, EncodeH264 };

// What becomes of the picture when it is encoded anew: its right or bottom part cut off (the
// second eye of a stereo movie), then scaled to width x height. Zero: left as it is.
struct PictureChange {
    int cropRight = 0;
    int cropBottom = 0;
    int width = 0;
    int height = 0;
};

struct ConversionRequest {
    std::filesystem::path source;
    std::filesystem::path target;
    MovieContainer container = MovieContainer::Flv;
    VideoHandling video = VideoHandling::Copy;
};

// Told how far the conversion is (0..1); returns false to cancel.
using ConversionProgress = std::function<bool(double fraction)>;

// Converts request.source into request.target. The file is written under a temporary name in the
// target's folder and renamed over the target only when complete; on failure or cancel the
// temporary file is removed and an older target is left as it was. Fails with the reason in
// plain words, or as cancelled when the progress function said so.
Done ConvertMovie(const ConversionRequest& request, const ConversionProgress& progress);
// The same; with VideoHandling::EncodeH264, picture says how the picture is cut and scaled.
Done ConvertMovie(const ConversionRequest& request, const ConversionProgress& progress,
                  const PictureChange& picture);

// The container a movie file is in, judged from its first bytes (not its name): "FLV" for FLV,
// an ISO media box ("ftyp", "moov", ...) for the MP4 family (F4V, MP4, M4V, MOV). Nothing when
// the file cannot be read or is neither.
std::optional<MovieContainer> ContainerOfFile(const std::filesystem::path& file);

} // namespace veltrona::media
