#include "MovieForTheWeb.h"

#include "mediamodule/MediaModule.h"
#include "moviefile/MovieDamage.h"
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

std::optional<platform::FileError> EmulatorMovieProblem(const PublishValues& v) {
    if (!v.includeEmulator)
        return std::nullopt;
    const QString path = platform::PathText(v.moviePath);
    const platform::ReadableFile in(v.moviePath);
    if (in.fd() < 0)
        return std::nullopt; // the copy or the rendition says why it cannot read it
    const auto read = [&in](uint64_t at, size_t n) { return in.read(at, n); };
    if (moviefile::MovieKindOf(in.read(0, 8)) == moviefile::MovieKind::Unknown)
        return platform::FileError{
            path, QStringLiteral("the file is not a movie the emulator can play: it is neither "
                                 "an FLV nor an F4V/MP4 movie")};
    const moviefile::MovieDamageFound found =
        moviefile::FindMovieDamage(read, in.size(), moviefile::FlvFollowed::ToTheEnd);
    if (found.damage != moviefile::MovieDamage::None)
        return platform::FileError{path, QString::fromStdString(found.text)};
    return std::nullopt;
}

std::optional<platform::FileError> WriteFlvRendition(const PublishValues& v, const QString& target,
                                                     const platform::CopyProgress& progress) {
    const media::ConversionProgress fraction =
        progress ? media::ConversionProgress([&progress](double f) {
            return progress(static_cast<qint64>(f * ProgressSteps), ProgressSteps);
        })
                 : media::ConversionProgress();
    const Done done =
        mediamodule::ConvertMovie({v.moviePath, platform::PathByteString(target),
                                   media::MovieContainer::Flv, media::VideoHandling::Copy},
                                  fraction);
    if (done)
        return std::nullopt;
    const QString path = platform::PathText(PathInFolder(v.outputFolder, v.movieFileName));
    if (done.failure().cancelled())
        return platform::FileError{path, QStringLiteral("the copy was cancelled")};
    return platform::FileError{
        path, QStringLiteral("the movie cannot be repackaged as FLV for the emulator: %1")
                  .arg(QString::fromStdString(done.failure().reason()))};
}

} // namespace veltrona
