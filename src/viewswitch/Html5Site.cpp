#include "Html5Site.h"

#include "Html5Pages.h"
#include "SiteNames.h"
#include "media/MovieConversion.h"
#include "platform/FileCopy.h"
#include "platform/Files.h"
#include "platform/PathBytes.h"
#include "platform/ReadableFile.h"
#include "platform/Resources.h"
#include "platform/StagedFolder.h"

#include <QDir>
#include <QFileInfo>
#include <string>
#include <utility>

namespace veltrona::html5 {

QByteArray ViewerScript() {
    return platform::ResourceBytes(QStringLiteral("html5"), QString::fromLatin1(ViewerScriptName))
        .value_or(QByteArray());
}

namespace {

QString NotWritten(const platform::FileError& error) {
    return QStringLiteral("%1 could not be written: %2").arg(error.path, error.reason);
}

// Stages the movie as the survey chose: copied, repackaged or converted. Empty on success.
QString StageMovie(platform::StagedFolder& folder, const Survey& s, const Html5Progress& progress) {
    const QString target = QDir(s.folder).filePath(s.mp4Name);
    switch (s.form) {
    case MovieForm::Copy: {
        if (platform::IsSameFile(s.movieFile, target))
            return {};
        bool cancelled = false;
        const auto failure =
            folder.addCopy(s.mp4Name, s.movieFile, [&](qint64 copied, qint64 total) {
                cancelled = progress && !progress(total > 0 ? double(copied) / double(total) : 1.0);
                return !cancelled;
            });
        if (cancelled)
            return QString::fromLatin1(CancelledText);
        return failure ? NotWritten(*failure) : QString();
    }
    case MovieForm::Repackage:
    case MovieForm::Encode: {
        // The movie is opened here, without blocking and only as a regular file, and the
        // conversion reads that very file: a FIFO swapped in after the survey cannot stall it.
        const platform::ReadableFile movie(platform::PathByteString(s.movieFile));
        if (movie.fd() < 0)
            return QStringLiteral("%1 cannot be read: %2.")
                .arg(s.movieFile, QString::fromStdString(movie.failure()));
        bool cancelled = false;
        const auto failure = folder.addMade(s.mp4Name, [&](const QString& path) {
            media::ConversionRequest request;
            request.source = movie.samePath();
            request.target = platform::PathByteString(path);
            request.container = media::MovieContainer::Mp4;
            request.video = s.form == MovieForm::Encode ? media::VideoHandling::EncodeH264
                                                        : media::VideoHandling::Copy;
            const std::string problem = media::ConvertMovie(
                request, progress,
                s.form == MovieForm::Encode ? WebPicture(s.movie) : media::PictureChange{});
            cancelled = problem == media::ConversionCancelled;
            return problem.empty() ? std::nullopt
                                   : std::optional<platform::FileError>(platform::FileError{
                                         target, QString::fromStdString(problem)});
        });
        if (cancelled)
            return QString::fromLatin1(CancelledText);
        return failure ? QStringLiteral("%1 could not be made: %2.").arg(s.mp4Name, failure->reason)
                       : QString();
    }
    case MovieForm::Unusable:
        break;
    }
    return QStringLiteral("The movie cannot be used.");
}

// The stereo layout the page's viewer cuts one eye from: none when the movie is mono or was
// converted, since a conversion keeps one eye only.
std::string PageStereo(const Survey& s) {
    if (s.form == MovieForm::Encode)
        return {};
    switch (s.movie.spherical.stereo) {
    case moviefile::StereoLayout::TopBottom:
        return "top-bottom";
    case moviefile::StereoLayout::LeftRight:
        return "left-right";
    case moviefile::StereoLayout::Mono:
        break;
    }
    return {};
}

} // namespace

QString MakeHtml5Site(const Survey& s, const Html5Progress& progress) {
    const QByteArray script = ViewerScript();
    if (script.isEmpty())
        return QStringLiteral("This copy of viewswitch carries no orbview.js.");
    // All or nothing, as a publish: every file is staged in the folder and put in place by a
    // rename only when all are complete; a link at a name is replaced, never written through.
    auto opened = platform::StagedFolder::Open(s.folder);
    if (!opened.folder)
        return NotWritten(*opened.error);
    platform::StagedFolder& folder = *opened.folder;
    if (const QString problem = StageMovie(folder, s, progress); !problem.isEmpty())
        return problem;
    const auto bytes = [](const std::string& text) {
        return QByteArray(text.data(), qsizetype(text.size()));
    };
    const std::string flashPage = platform::PathByteString(QFileInfo(s.pageFile).fileName());
    const std::pair<QString, QByteArray> files[] = {
        {QString::fromLatin1(ViewerScriptName), script},
        {s.html5Page,
         bytes(Html5PageText(s.flash, platform::PathByteString(s.mp4Name), PageStereo(s)))},
        {s.selectorPage,
         bytes(SelectorPageText(s.flash, flashPage, platform::PathByteString(s.html5Page)))},
    };
    for (const auto& [name, content] : files)
        if (const auto failure = folder.addBytes(name, content))
            return NotWritten(*failure);
    if (const auto failure = folder.commit())
        return NotWritten(*failure);
    return {};
}

} // namespace veltrona::html5
