/*
 * Stages the HTML5 files of a published folder. StageHtml5Site checks that the program carries
 * orbview.js and has StageMovie copy the movie or hand it to the converter. It then adds the
 * script and the two generated pages as bytes. Every add goes into the caller's StagedFolder, and
 * nothing here commits. Failures become plain messages through MessageFailure and NotWrittenText,
 * except a cancel, which stays a Cancelled failure so callers can tell it apart.
 */
#include "Html5Staging.h"

#include "Html5Pages.h"
#include "SiteNames.h"
#include "platform/FileCopy.h"
#include "platform/Files.h"
#include "platform/PathBytes.h"
#include "platform/ReadableFile.h"
#include "platform/Resources.h"

#include <QDir>
#include <QFileInfo>
#include <string>
#include <utility>

namespace veltrona::html5 {

Failure MessageFailure(const QString& message) {
    return Failure::Error(message.toStdString());
}

QString NotWrittenText(const Failure& failure) {
    return QStringLiteral("%1 could not be written: %2")
        .arg(platform::FailurePath(failure), platform::FailureReason(failure));
}

QByteArray ViewerScript() {
    return platform::ResourceBytes(QStringLiteral("html5"), QString::fromLatin1(ViewerScriptName))
        .value_or(QByteArray());
}

namespace {

// Stages the movie as the survey chose: copied, repackaged or converted.
Done StageMovie(platform::StagedFolder& folder, const Survey& s, const Html5Progress& progress,
                const MovieConverter& convert) {
    // target serves only to spot a movie already in place and to name the file in a conversion
    // failure; the stage writes under s.mp4Name.
    const QString target = QDir(s.folder).filePath(s.mp4Name);
    switch (s.form) {
    case MovieForm::Copy: {
        // Nothing is staged when the HTML5 page plays the Flash page's own movie or the source
        // already is the target file.
        if (s.mp4IsFlashMovie || platform::IsSameFile(s.movieFile, target))
            return {};
        const Done copied =
            folder.addCopy(s.mp4Name, s.movieFile, [&](qint64 copied, qint64 total) {
                // Without a progress function the copy just runs; a total of 0 reports 1.0 instead
                // of dividing by zero.
                return !progress || progress(total > 0 ? double(copied) / double(total) : 1.0);
            });
        // A cancel passes through unchanged so the caller sees Cancelled rather than a message.
        if (copied || copied.failure().cancelled())
            return copied;
        return MessageFailure(NotWrittenText(copied.failure()));
    }
    case MovieForm::Repackage:
    case MovieForm::Encode: {
        // The movie is opened here, without blocking and only as a regular file, and the
        // conversion reads that very file: a FIFO swapped in after the survey cannot stall it.
        const platform::ReadableFile movie(platform::PathByteString(s.movieFile));
        if (movie.fd() < 0)
            return MessageFailure(
                QStringLiteral("%1 cannot be read: %2.")
                    .arg(s.movieFile, platform::FailureReason(movie.opened().failure())));
        bool cancelled = false;
        const Done made = folder.addMade(s.mp4Name, [&](const QString& path) -> Done {
            media::ConversionRequest request;
            request.source = movie.samePath();
            request.target = platform::PathByteString(path);
            request.container = media::MovieContainer::Mp4;
            // Encode makes H.264 with the picture change WebPicture gives for the movie; Repackage
            // copies the video stream into MP4 with no picture change.
            request.video = s.form == MovieForm::Encode ? media::VideoHandling::EncodeH264
                                                        : media::VideoHandling::Copy;
            // A cancel is known from the progress function's own answer.
            const Done done =
                convert(request,
                        progress ? media::ConversionProgress([&](double part) {
                            cancelled = !progress(part);
                            return !cancelled;
                        })
                                 : media::ConversionProgress(),
                        s.form == MovieForm::Encode ? WebPicture(s.movie) : media::PictureChange{});
            if (done)
                return {};
            // A refusal by the progress function and a cancel reported by the converter both set
            // cancelled, which the check after addMade turns into a plain Cancelled failure
            // whatever addMade returned.
            if (cancelled || done.failure().cancelled()) {
                cancelled = true;
                return Failure::Cancelled();
            }
            // Other failures name the target in the folder, not the path handed to the converter.
            return platform::FileFailure(target, QString::fromStdString(done.failure().reason()));
        });
        if (cancelled)
            return Failure::Cancelled();
        if (made)
            return Done();
        return MessageFailure(QStringLiteral("%1 could not be made: %2")
                                  .arg(s.mp4Name, platform::FailureSentenceEnd(made.failure())));
    }
    case MovieForm::Unusable:
        break;
    }
    return MessageFailure(QStringLiteral("The movie cannot be used."));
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

Done StageHtml5Site(platform::StagedFolder& folder, const Survey& s, const Html5Progress& progress,
                    const MovieConverter& convert) {
    // Checked before the movie, so a program without the script fails before any copy or
    // conversion starts.
    const QByteArray script = ViewerScript();
    if (script.isEmpty())
        return MessageFailure(QStringLiteral("This program carries no orbview.js."));
    if (Done staged = StageMovie(folder, s, progress, convert); !staged)
        return staged;
    const auto bytes = [](const std::string& text) {
        return QByteArray(text.data(), qsizetype(text.size()));
    };
    // The selector names the Flash page by its file name only.
    const std::string flashPage = platform::PathByteString(QFileInfo(s.pageFile).fileName());
    const std::pair<QString, QByteArray> files[] = {
        {QString::fromLatin1(ViewerScriptName), script},
        {s.html5Page,
         bytes(Html5PageText(s.flash, platform::PathByteString(s.mp4Name), PageStereo(s)))},
        {s.selectorPage,
         bytes(SelectorPageText(s.flash, flashPage, platform::PathByteString(s.html5Page)))},
    };
    // Added in array order, orbview.js first; the first that fails stops the rest.
    for (const auto& [name, content] : files)
        if (const Done added = folder.addBytes(name, content); !added)
            return MessageFailure(NotWrittenText(added.failure()));
    return {};
}

} // namespace veltrona::html5
