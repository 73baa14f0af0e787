// The facts of a movie file, as GStreamer's discoverer reads them: container, codecs, frame size,
// frame rate, duration. Reading takes a moment (the file is opened and its first frames
// decoded), so callers run it off the GUI thread.
#pragma once

#include "moviefile/SphericalVideo.h"
#include "outcome/Outcome.h"

#include <filesystem>
#include <string>

namespace veltrona {

struct MovieFacts {
    std::string container;   // "FLV", "F4V", "MP4", or what GStreamer calls it
    bool flashVideo = false; // the video codec is one Flash plays: Sorenson Spark, VP6, H.264
    std::string videoCodec;  // empty: no picture
    int width = 0;
    int height = 0;
    double frameRate = 0;                // frames per second, 0 when unknown
    double durationSeconds = 0;          // 0 when unknown
    std::string soundCodec;              // empty: no sound
    moviefile::SphericalVideo spherical; // as a 360° camera marked an MP4's picture
};

// Reads the facts of the file, or fails with why they cannot be read, in plain words; waits at
// most `timeoutSeconds` for GStreamer.
Outcome<MovieFacts> ReadMovieFacts(const std::filesystem::path& file, int timeoutSeconds = 15);

} // namespace veltrona
