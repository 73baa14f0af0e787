#include "MovieForTheWeb.h"

#include "mediamodule/MediaModule.h"
#include "moviefile/MovieKind.h"
#include "platform/PathBytes.h"
#include "repackage/FlvRepackaging.h"

namespace veltrona {

namespace {

// The rendition's progress, in the units of the copy's.
constexpr qint64 ProgressSteps = 1000000;

} // namespace

bool WantsFlvRendition(const PublishValues& v) {
    return v.includeEmulator &&
           moviefile::MovieKindOfFile(v.moviePath) == moviefile::MovieKind::Mp4;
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

std::optional<platform::FileError> WriteFlvRendition(const PublishValues& v, const QString& target,
                                                     const platform::CopyProgress& progress) {
    const media::ConversionProgress fraction =
        progress ? media::ConversionProgress([&progress](double f) {
            return progress(static_cast<qint64>(f * ProgressSteps), ProgressSteps);
        })
                 : media::ConversionProgress();
    // The common F4V is repackaged here, without the media module; the module converts the rest.
    std::string reason;
    const Outcome<repackage::Repackaged> repackaged =
        repackage::RepackageMp4AsFlv(v.moviePath, platform::PathByteString(target), fraction);
    if (!repackaged)
        reason = repackaged.failure().cancelled() ? std::string(media::ConversionCancelled)
                                                  : repackaged.failure().reason();
    else if (*repackaged != repackage::Repackaged::Written)
        reason = mediamodule::ConvertMovie({v.moviePath, platform::PathByteString(target),
                                            media::MovieContainer::Flv, media::VideoHandling::Copy},
                                           fraction);
    if (reason.empty())
        return std::nullopt;
    return platform::FileError{
        platform::PathText(PathInFolder(v.outputFolder, v.movieFileName)),
        QStringLiteral("the movie cannot be repackaged as FLV for the emulator: %1")
            .arg(QString::fromStdString(reason))};
}

} // namespace veltrona
