#include "MovieForTheWeb.h"

#include "mediamodule/MediaModule.h"
#include "moviefile/IsoBoxes.h"
#include "moviefile/MovieDamage.h"
#include "moviefile/MovieKind.h"
#include "moviefile/Mp4SampleTables.h"
#include "moviefile/SphericalVideo.h"
#include "platform/PathBytes.h"
#include "platform/ReadableFile.h"
#include "repackage/FlvRepackaging.h"

namespace veltrona {

namespace {

// The rendition's progress, in the units of the copy's.
constexpr qint64 ProgressSteps = 1000000;

// The largest picture the rendition carries when its pictures are encoded anew: what the
// emulator decodes on every machine, phones included.
constexpr int EncodedMaxWidth = 4096;
constexpr int EncodedMaxHeight = 2048;

// What the rendition needs to know of an MP4's first video track, read from its index.
struct VideoTrackFacts {
    int width = 0;
    int height = 0;
    int rotation = 0; // clockwise degrees the track header asks players to turn the picture
    bool h264 = true; // false for pictures an FLV cannot carry (H.265, AV1, VP9, MPEG-4 ...)
    moviefile::StereoLayout stereo = moviefile::StereoLayout::Mono;
};

VideoTrackFacts ReadVideoTrackFacts(const std::string& moviePath) {
    VideoTrackFacts facts;
    const platform::ReadableFile in(moviePath);
    if (in.fd() < 0)
        return facts;
    const std::optional<std::string> moov = moviefile::ReadMovieIndex(in.reader(), in.size());
    if (!moov)
        return facts;
    for (const moviefile::Mp4TrackKind& track : moviefile::ReadMp4TrackKinds(*moov))
        if (track.handler == "vide") {
            facts.width = track.width;
            facts.height = track.height;
            facts.rotation = track.rotation;
            facts.h264 = track.sampleEntry == "avc1" || track.sampleEntry == "avc3";
            break;
        }
    facts.stereo = moviefile::ReadSphericalVideo(*moov).stereo;
    return facts;
}

// How the pictures are cut and scaled when they are encoded anew: one eye of a stereo movie, no
// larger than the emulator decodes.
media::PictureChange EncodedPicture(const VideoTrackFacts& facts) {
    media::PictureChange change;
    const moviefile::EyeSize fitted = moviefile::FittedEye(facts.stereo, facts.width, facts.height,
                                                           EncodedMaxWidth, EncodedMaxHeight);
    if (fitted.width <= 0 || (fitted.width == facts.width && fitted.height == facts.height))
        return change;
    const moviefile::EyeSize eye = moviefile::OneEye(facts.stereo, facts.width, facts.height);
    change.cropRight = facts.width - eye.width;
    change.cropBottom = facts.height - eye.height;
    change.width = fitted.width;
    change.height = fitted.height;
    return change;
}

} // namespace

bool WantsFlvRendition(const PublishValues& v) {
    return v.includeEmulator &&
           moviefile::MovieKindOf(platform::ReadFileStart(
               v.moviePath, moviefile::MovieKindBytes)) == moviefile::MovieKind::Mp4;
}

namespace {

std::string FlvName(const std::string& fileName) {
    const auto dot = fileName.rfind('.');
    return (dot == std::string::npos || dot == 0 ? fileName : fileName.substr(0, dot)) + ".flv";
}

} // namespace

PublishValues WithWebMovieName(const PublishValues& values) {
    PublishValues v = values;
    if (WantsFlvRendition(v))
        v.movieFileName = FlvName(FileNameOfPath(v.moviePath));
    return v;
}

Done EmulatorMovieProblem(const PublishValues& v) {
    if (!v.includeEmulator)
        return {};
    const platform::ReadableFile in(v.moviePath);
    if (in.fd() < 0)
        return {}; // the copy or the rendition says why it cannot read it
    const auto read = in.reader();
    if (moviefile::MovieKindOf(in.read(0, 8)) == moviefile::MovieKind::Unknown)
        return Failure::Error("the file is not a movie the emulator can play: it is neither an "
                              "FLV nor an F4V/MP4 movie",
                              v.moviePath);
    const moviefile::MovieDamageFound found =
        moviefile::FindMovieDamage(read, in.size(), moviefile::FlvFollowed::ToTheEnd);
    if (found.damage != moviefile::MovieDamage::None)
        return Failure::Error(found.text, v.moviePath);
    return {};
}

Done WriteFlvRendition(const PublishValues& v, const QString& target,
                       const platform::CopyProgress& progress, std::vector<std::string>* warnings) {
    const VideoTrackFacts facts = ReadVideoTrackFacts(v.moviePath);
    // A cancel is known from the progress function's own answer.
    bool cancelled = false;
    const media::ConversionProgress fraction =
        progress ? media::ConversionProgress([&progress, &cancelled](double f) {
            cancelled = !progress(static_cast<qint64>(f * ProgressSteps), ProgressSteps);
            return !cancelled;
        })
                 : media::ConversionProgress();
    // The common F4V is repackaged here, without the media module; the module converts the rest.
    // A stereo movie is encoded anew with one eye, the eye the viewers show; pictures an FLV
    // cannot carry are encoded anew as H.264.
    const bool encode = facts.stereo != moviefile::StereoLayout::Mono || !facts.h264;
    const media::PictureChange picture = EncodedPicture(facts);
    Done done;
    const Outcome<repackage::Repackaged> repackaged =
        encode
            ? Outcome<repackage::Repackaged>(repackage::Repackaged::NeedsEncoding)
            : repackage::RepackageMp4AsFlv(v.moviePath, platform::PathByteString(target), fraction);
    if (!repackaged)
        done = repackaged.failure();
    else if (*repackaged != repackage::Repackaged::Written)
        done = mediamodule::ConvertMovie(
            {v.moviePath, platform::PathByteString(target), media::MovieContainer::Flv,
             encode ? media::VideoHandling::EncodeH264 : media::VideoHandling::Copy},
            fraction, picture);
    const std::string path = PathInFolder(v.outputFolder, v.movieFileName);
    if (done) {
        // An FLV has no place for a turn: the emulator shows the picture as it is stored, as
        // the viewers show every 360° movie.
        if (warnings && facts.rotation != 0)
            warnings->push_back("The movie asks players to turn its picture by " +
                                std::to_string(facts.rotation) +
                                "° clockwise (a rotation in its index); the FLV for the emulator "
                                "cannot carry that, so the emulator shows the picture as it is "
                                "stored.");
        return {};
    }
    if (cancelled || done.failure().cancelled())
        return Failure::Cancelled().about(path);
    return Failure::Error(
        "the movie cannot be repackaged as FLV for the emulator: " + done.failure().reason(), path);
}

} // namespace veltrona
