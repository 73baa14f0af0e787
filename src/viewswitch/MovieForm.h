// Which form of the published movie the HTML5 page plays, and under which name: every current
// browser plays H.264 in MP4, so that is what the page gets.
#pragma once

#include "MovieHead.h"
#include "media/MovieConversion.h"

#include <string>
#include <vector>

namespace veltrona::html5 {

enum class MovieForm {
    Copy,      // already H.264 in MP4 / F4V: the bytes are copied as they are
    Repackage, // H.264 in FLV, or in an MP4 / F4V with its index last: the same pictures, put
               // into an MP4 with its index first without re-encoding
    Encode,    // Sorenson Spark, VP6, H.265, H.264 in a rarer profile, or a picture larger than
               // every visitor can play: converted to H.264 High (8-bit 4:2:0) in MP4
    Unusable,  // no picture, or not a movie at all
};

MovieForm ChooseMovieForm(const MovieHead& head);

// The picture of the converted movie: one eye of a stereo movie, scaled down to fit
// WebMaxWidth x WebMaxHeight when it is larger, in even numbers of pixels.
media::PictureChange WebPicture(const MovieHead& head);

// The name of the MP4 beside the page: the movie's name with ".mp4" in place of its extension.
// A movie that already carries that name is used as it is when it needs no work; otherwise
// "-html5.mp4" keeps the new file from replacing the one it is made from.
std::string Mp4Name(const std::string& movieName, MovieForm form);

// Every name the MP4 may get, in the order they are tried: Mp4Name, then, for when a file of the
// user's already has it, "-html5.mp4" (unless Mp4Name ends so) and "-html5-2.mp4" to
// "-html5-9.mp4".
std::vector<std::string> Mp4NameChoices(const std::string& movieName, MovieForm form);

// A few words on what happens to the movie, for the window and the command line.
std::string FormWords(MovieForm form);

} // namespace veltrona::html5
