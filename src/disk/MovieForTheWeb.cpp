#include "MovieForTheWeb.h"

#include "media/MovieConversion.h"

#include <QFile>

namespace veltrona {

namespace {

// The rendition's progress, in the units of the copy's.
constexpr qint64 ProgressSteps = 1000000;

bool WantsRendition(const PublishValues& v) {
    return v.includeEmulator &&
           media::ContainerOfFile(
               QFile::encodeName(QString::fromStdString(v.moviePath)).toStdString()) ==
               media::MovieContainer::Mp4;
}

std::string FlvName(const std::string& fileName) {
    const auto dot = fileName.rfind('.');
    return (dot == std::string::npos || dot == 0 ? fileName : fileName.substr(0, dot)) + ".flv";
}

} // namespace

PublishValues WithWebMovieName(const PublishValues& values) {
    PublishValues v = values;
    if (WantsRendition(v))
        v.movieFileName = FlvName(FileNameOfPath(v.moviePath));
    return v;
}

std::optional<platform::FileError> WriteWebMovie(const PublishValues& v,
                                                 const platform::CopyProgress& progress) {
    const QString source = QString::fromStdString(v.moviePath);
    const QString target = QString::fromStdString(PathInFolder(v.outputFolder, v.movieFileName));
    if (!WantsRendition(v)) {
        if (platform::IsSameFile(source, target))
            return std::nullopt; // the movie already lies in the folder
        return platform::CopyFileAtomically(source, target, progress);
    }
    if (platform::IsSameFile(source, target))
        return platform::FileError{target, QStringLiteral("the FLV for the emulator would replace "
                                                          "the movie itself")};
    const media::ConversionProgress fraction =
        progress ? media::ConversionProgress([&progress](double f) {
            return progress(static_cast<qint64>(f * ProgressSteps), ProgressSteps);
        })
                 : media::ConversionProgress();
    const std::string reason = media::ConvertMovie(
        {QFile::encodeName(source).toStdString(), QFile::encodeName(target).toStdString(),
         media::MovieContainer::Flv, media::VideoHandling::Copy},
        fraction);
    if (reason.empty())
        return std::nullopt;
    return platform::FileError{
        target, QStringLiteral("the movie cannot be repackaged as FLV for the emulator: %1")
                    .arg(QString::fromStdString(reason))};
}

} // namespace veltrona
