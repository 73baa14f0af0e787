// What a movie file's own structure tells before any decoder reads it: that the file ends before
// its first picture (cut off), or that it holds no picture at all. A decoder given such a file
// waits for a picture that never comes; this answers from the file's headers at once.
#pragma once

#include "IsoBoxes.h"

#include <string>

namespace veltrona::moviefile {

enum class MovieDamage {
    None,      // nothing wrong found (or the structure cannot tell)
    CutOff,    // the file ends before its first whole picture, or its index is missing
    Empty,     // nothing follows the FLV header: nothing to play at all
    NoPicture, // whole, but without a picture (sound only)
};

struct MovieDamageFound {
    MovieDamage damage = MovieDamage::None;
    std::string text; // in plain words, empty for None
};

// The FLV tags are followed up to the first picture (at most MostTagsFollowed of them); an MP4,
// F4V or MOV must hold its whole movie index. Other files are not judged.
constexpr int MostTagsFollowed = 200000;
MovieDamageFound FindMovieDamage(const ReadAt& read, uint64_t fileSize);

} // namespace veltrona::moviefile
