/*
 * Decides what the HTML5 page's MP4 is made from, given a movie's head, and what it is called.
 * ChooseMovieForm picks copy, repackage, encode or refuse, and WebPicture gives the crop and size
 * an encode uses. Mp4Name and Mp4NameChoices take the chosen form, since only a copied movie may
 * keep its own name, and FormWords turns the form into words.
 */
#include "MovieForm.h"

#include <algorithm>
#include <cctype>

namespace veltrona::html5 {

namespace {

// Goes through unsigned char because std::tolower on a negative char value is undefined, and names
// may hold bytes above 127.
std::string Lower(std::string t) {
    std::transform(t.begin(), t.end(), t.begin(), [](unsigned char c) { return std::tolower(c); });
    return t;
}

} // namespace

MovieForm ChooseMovieForm(const MovieHead& head) {
    if (head.container == Container::Unknown || head.video == VideoCodec::None)
        return MovieForm::Unusable;
    // A size of 0 (not given) passes this test. For example, H.264 High at 5760x2880 is wider than
    // 4096 and gets Encode.
    if (head.video != VideoCodec::H264 || !head.commonProfile || head.width > WebMaxWidth ||
        head.height > WebMaxHeight)
        return MovieForm::Encode;
    // Sound other than AAC or MP3 is converted to AAC while the pictures are copied.
    const bool soundPlays = head.audio != AudioCodec::Other;
    // An MP4 with its index last is copied with the index put in front: a browser starts it
    // after its first bytes, also from a server that answers no byte ranges.
    if (head.container == Container::Mp4 && soundPlays && !head.indexLast)
        return MovieForm::Copy;
    // Reached by H.264 in FLV, by sound a browser does not play, or by an MP4 with its index last.
    // A movie with no sound counts as playing here, since None is not Other.
    return MovieForm::Repackage;
}

media::PictureChange WebPicture(const MovieHead& head) {
    media::PictureChange change;
    // A head without a size gets the default change.
    if (head.width <= 0 || head.height <= 0)
        return change;
    const moviefile::EyeSize fitted = moviefile::FittedEye(head.spherical.stereo, head.width,
                                                           head.height, WebMaxWidth, WebMaxHeight);
    if (fitted.width == head.width && fitted.height == head.height)
        return change;
    const moviefile::EyeSize eye =
        moviefile::OneEye(head.spherical.stereo, head.width, head.height);
    // The crop cuts away everything right of and below the eye OneEye gives, so the kept area is
    // the top-left one; width and height are the size it is then scaled to.
    change.cropRight = head.width - eye.width;
    change.cropBottom = head.height - eye.height;
    change.width = fitted.width;
    change.height = fitted.height;
    return change;
}

std::string Mp4Name(const std::string& movieName, MovieForm form) {
    const size_t dot = movieName.find_last_of('.');
    // A name without a dot, or whose last dot is its first character, is kept whole, so "tour"
    // gives "tour.mp4" just as "tour.flv" does.
    const std::string base =
        dot == std::string::npos || dot == 0 ? movieName : movieName.substr(0, dot);
    const std::string name = base + ".mp4";
    // Compared without case, so "Tour.MP4" gives "Tour.mp4", which is the same file on a
    // case-blind disk; unless it is copied as it is, the name becomes "Tour-html5.mp4".
    if (Lower(name) == Lower(movieName) && form != MovieForm::Copy)
        return base + "-html5.mp4";
    return name;
}

std::vector<std::string> Mp4NameChoices(const std::string& movieName, MovieForm form) {
    const std::string first = Mp4Name(movieName, form);
    // Mp4Name always ends in ".mp4", so this cuts exactly that.
    const std::string stem = first.substr(0, first.size() - 4); // without ".mp4"
    std::vector<std::string> names = {first};
    // For example, "tour.flv" gives tour.mp4, tour-html5.mp4, then tour-html5-2.mp4 to
    // tour-html5-9.mp4, which is ten names; when the first is already "tour-html5.mp4" the list
    // has nine.
    if (!stem.ends_with("-html5"))
        names.push_back(stem + "-html5.mp4");
    for (int n = 2; n <= 9; ++n)
        names.push_back(stem + (stem.ends_with("-html5") ? "-" : "-html5-") + std::to_string(n) +
                        ".mp4");
    return names;
}

std::string FormWords(MovieForm form) {
    switch (form) {
    case MovieForm::Copy:
        return "used as it is";
    case MovieForm::Repackage:
        return "repackaged to MP4 without re-encoding";
    case MovieForm::Encode:
        return "converted to H.264 MP4";
    case MovieForm::Unusable:
        break;
    }
    return "cannot be used";
}

} // namespace veltrona::html5
