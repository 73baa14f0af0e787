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
    Damaged,   // a part the file format does not know, after the first picture
};

struct MovieDamageFound {
    MovieDamage damage = MovieDamage::None;
    std::string text; // in plain words, empty for None
};

// How far an FLV is followed: up to its first picture (at most MostTagsFollowed tags), or through
// every tag to its end, where a tag of an unknown type or one that runs past the end of the file
// is damage too (a tag header is read per tag, so this costs little even on long movies).
enum class FlvFollowed { ToFirstPicture, ToTheEnd };

// The FLV tags are followed as asked; an MP4, F4V or MOV must hold its whole movie index. Other
// files are not judged.
constexpr int MostTagsFollowed = 200000;
MovieDamageFound FindMovieDamage(const ReadAt& read, uint64_t fileSize,
                                 FlvFollowed followed = FlvFollowed::ToFirstPicture);

} // namespace veltrona::moviefile
