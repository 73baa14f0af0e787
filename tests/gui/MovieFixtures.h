// Tiny movies for the preview tests, made with ffmpeg into a folder at test time: a test colour
// pattern with a tone, three seconds long, 160 x 96 pixels.
#pragma once

#include <QString>

namespace veltrona::fixtures {

enum class Movie {
    SorensonFlv, // FLV, flv1 (Sorenson Spark) video, MP3 sound
    H264Flv,     // FLV, H.264 video, AAC sound
    H264F4v,     // F4V, H.264 video, AAC sound
    SilentF4v,   // F4V, H.264 video, no sound
    Mpeg4F4v,    // F4V, MPEG-4 Part 2 video (which FLV cannot carry), AAC sound
};

constexpr int kMovieWidth = 160;
constexpr int kMovieHeight = 96;
constexpr int kMovieMs = 3000;

// Makes the movie in the folder under the given file name and returns its full path; on failure
// returns an empty text and puts the reason (ffmpeg missing, ffmpeg's own message) in *reason.
QString MakeMovie(Movie movie, const QString& folder, const QString& fileName, QString* reason);

// A file with a movie's extension that holds no movie.
QString MakeJunkMovie(const QString& folder, const QString& fileName);

} // namespace veltrona::fixtures
