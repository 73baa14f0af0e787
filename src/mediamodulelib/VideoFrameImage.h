// A movie frame from the player's video sink as an RGB picture, in the colours the published
// viewer shows.
//
// Qt's own conversion is not used for the planar YUV frames that movies decode to: on its GPU
// path it turns a frame that GStreamer labels BT.709 (every untagged movie taller than 576
// pixels) through a matrix whose green row has its two colour-difference weights swapped, which
// shows pure red as orange (255,72,0) and pure green as (0,209,0). The viewer, in Flash Player
// and in the emulator, decodes every movie with the BT.601 matrix, so the preview does the same.
#pragma once

#include <QImage>
#include <QVideoFrame>

namespace veltrona {

// The frame as an image of format RGB32, or of format RGBX8888 / RGBA8888 (premultiplied or
// not) for a frame that is RGB already; a null image when the frame cannot be read. A YUV frame
// is written into `reuse` when that is an RGB32 image of the frame's size: a movie's frames then
// take no new memory each (a 1920x960 picture is 7 MB).
QImage VideoFrameImage(const QVideoFrame& frame, QImage&& reuse = QImage());

} // namespace veltrona
