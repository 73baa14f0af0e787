// Tiny movies for the preview tests, made with ffmpeg into a folder at test time: a test colour
// pattern with a tone, three seconds long, 160 x 96 pixels.
#pragma once

#include <QColor>
#include <QSize>
#include <QString>

namespace veltrona::fixtures {

enum class Movie {
    SorensonFlv,  // FLV, flv1 (Sorenson Spark) video, MP3 sound
    H264Flv,      // FLV, H.264 video, AAC sound
    H264F4v,      // F4V, H.264 video, AAC sound
    SilentF4v,    // F4V, H.264 video, no sound
    Mpeg4F4v,     // F4V, MPEG-4 Part 2 video (which FLV cannot carry), AAC sound
    SoundOnlyFlv, // FLV, MP3 sound and no picture
};

constexpr int MovieWidth = 160;
constexpr int MovieHeight = 96;
constexpr int MovieMs = 3000;

// Makes the movie in the folder under the given file name and returns its full path; on failure
// returns an empty text and puts the reason (ffmpeg missing, ffmpeg's own message) in *reason.
QString MakeMovie(Movie movie, const QString& folder, const QString& fileName, QString* reason);

// A movie of one flat colour, one second long, of the given codec and size (tall movies are the
// ones GStreamer labels BT.709).
QString MakeColourMovie(Movie movie, QRgb colour, QSize size, const QString& folder,
                        const QString& fileName, QString* reason);

// A file with a movie's extension that holds no movie.
QString MakeJunkMovie(const QString& folder, const QString& fileName);

} // namespace veltrona::fixtures
