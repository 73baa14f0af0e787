// A movie frame from the player's video sink as an RGB picture, in the colours the published
// pages show.
//
// Qt's own conversion is not used for the planar YUV frames that movies decode to: on its GPU
// path it turns a frame that GStreamer labels BT.709 (every untagged movie taller than 576
// pixels) through a matrix whose green row has its two colour-difference weights swapped, which
// shows pure red as orange (255,72,0) and pure green as (0,209,0). The pages show an H.264 movie
// in the matrix and range its own stream names (an untagged one as BT.709 from 720 rows up, as
// browsers do), and every other movie in BT.601: the player is given that choice per movie and
// converts each frame with it.
#pragma once

#include <QImage>
#include <QVideoFrame>

namespace veltrona {

// The matrix and range a YUV frame is turned into RGB with.
struct FrameColours {
    enum class Matrix { Bt601, Bt709 };
    Matrix matrix = Matrix::Bt601;
    bool fullRange = false; // samples span 0..255 rather than 16..235
};

// BT.601 in the range the frame's format names: for a movie whose stream names no colours.
FrameColours FormatColours(const QVideoFrame& frame);

// The frame as an image of format RGB32, or of format RGBX8888 / RGBA8888 (premultiplied or
// not) for a frame that is RGB already; a null image when the frame cannot be read. A YUV frame
// is written into `reuse` when that is an RGB32 image of the frame's size: a movie's frames then
// take no new memory each (a 1920x960 picture is 7 MB).
QImage VideoFrameImage(const QVideoFrame& frame, const FrameColours& colours,
                       QImage&& reuse = QImage());

} // namespace veltrona
