// The colour matrix and range that browsers turn an H.264 movie's pictures into RGB with, read
// from the movie's own sequence parameter set: the matrix it names (BT.709, or BT.601 in its two
// spellings), and for a movie that names none, BT.709 from 720 rows up and BT.601 below, as
// browsers decide for <video>. GStreamer's own guess for such a movie (BT.709 already from 577
// rows) differs, so the preview asks this instead.
#pragma once

#include "FlvReader.h"
#include "IsoBoxes.h"

#include <optional>

namespace veltrona::moviefile {

enum class ColourMatrix { Bt601, Bt709 };

struct VideoColours {
    ColourMatrix matrix = ColourMatrix::Bt601;
    bool fullRange = false; // samples span 0..255 rather than 16..235
};

// The rows from which a movie that names no matrix counts as BT.709.
inline constexpr int HdRows = 720;

// By what a sequence parameter set tells. A matrix other than BT.709 and BT.601 counts as BT.601.
VideoColours ColoursOf(const AvcFacts& facts);

// Of an H.264 FLV, or of the first video track of an MP4 or F4V when it is H.264, read through
// read; nothing for other files and other codecs, and when the decoder configuration cannot be
// found or read.
std::optional<VideoColours> ReadVideoColoursOfFile(const ReadAt& read, uint64_t fileSize);

} // namespace veltrona::moviefile
