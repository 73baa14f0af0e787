#include "MovieForTheWeb.h"

#include "mediamodule/MediaModule.h"
#include "moviefile/MovieKind.h"
#include "platform/PathBytes.h"
#include "platform/ReadableFile.h"

namespace veltrona {

namespace {

// The rendition's progress, in the units of the copy's.
constexpr qint64 ProgressSteps = 1000000;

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

Done WriteFlvRendition(const PublishValues& v, const QString& target,
                       const platform::CopyProgress& progress) {
    // A cancel is known from the progress function's own answer.
    bool cancelled = false;
    const media::ConversionProgress fraction =
        progress ? media::ConversionProgress([&progress, &cancelled](double f) {
            cancelled = !progress(static_cast<qint64>(f * ProgressSteps), ProgressSteps);
            return !cancelled;
        })
                 : media::ConversionProgress();
    const std::string reason =
        mediamodule::ConvertMovie({v.moviePath, platform::PathByteString(target),
                                   media::MovieContainer::Flv, media::VideoHandling::Copy},
                                  fraction);
    const std::string path = PathInFolder(v.outputFolder, v.movieFileName);
    if (reason.empty())
        return {};
    if (cancelled)
        return Failure::Cancelled().about(path);
    return Failure::Error("the movie cannot be repackaged as FLV for the emulator: " + reason,
                          path);
}

} // namespace veltrona
