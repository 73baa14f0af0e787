#include "Html5Site.h"

#include "Html5Pages.h"
#include "SiteNames.h"
#include "media/MovieConversion.h"
#include "platform/FileCopy.h"
#include "platform/Files.h"
#include "platform/Resources.h"
#include "platform/StagedFile.h"

#include <QDir>
#include <QFile>
#include <cstring>

namespace veltrona::html5 {

QByteArray ViewerScript() {
    return platform::ResourceBytes(QStringLiteral("html5"), QString::fromLatin1(ViewerScriptName))
        .value_or(QByteArray());
}

namespace {

QString Written(const std::optional<platform::FileError>& error) {
    return error ? QStringLiteral("%1 could not be written: %2").arg(error->path, error->reason)
                 : QString();
}

QString WriteMovie(const Survey& s, const Html5Progress& progress) {
    const QString target = QDir(s.folder).filePath(s.mp4Name);
    switch (s.form) {
    case MovieForm::Copy: {
        if (platform::IsSameFile(s.movieFile, target))
            return {};
        QFile in(s.movieFile);
        if (!in.open(QIODevice::ReadOnly))
            return QStringLiteral("%1 cannot be read.").arg(s.movieFile);
        platform::StagedFile out(target.toStdString());
        if (out.fd() < 0)
            return QStringLiteral("%1 could not be written: %2")
                .arg(target, QString::fromStdString(out.failure()));
        int error = 0;
        const auto outcome = platform::CopyExactly(
            in.handle(), out.fd(), in.size(),
            [&](qint64 copied, qint64 total) {
                return !progress || progress(total > 0 ? double(copied) / double(total) : 1.0);
            },
            error);
        if (outcome == platform::CopyOutcome::Cancelled)
            return QString::fromLatin1(CancelledText);
        if (outcome != platform::CopyOutcome::Done)
            return QStringLiteral("%1 could not be written: %2")
                .arg(target, error ? QString::fromLocal8Bit(std::strerror(error))
                                   : QStringLiteral("the movie changed while it was copied"));
        const std::string why = out.commit();
        return why.empty() ? QString()
                           : QStringLiteral("%1 could not be written: %2")
                                 .arg(target, QString::fromStdString(why));
    }
    case MovieForm::Repackage:
    case MovieForm::Encode: {
        media::ConversionRequest request;
        request.source = s.movieFile.toStdString();
        request.target = target.toStdString();
        request.container = media::MovieContainer::Mp4;
        request.video = s.form == MovieForm::Encode ? media::VideoHandling::EncodeH264
                                                    : media::VideoHandling::Copy;
        const std::string problem = media::ConvertMovie(request, progress);
        if (problem == media::ConversionCancelled)
            return QString::fromLatin1(CancelledText);
        return problem.empty() ? QString()
                               : QStringLiteral("%1 could not be made: %2.")
                                     .arg(s.mp4Name, QString::fromStdString(problem));
    }
    case MovieForm::Unusable:
        break;
    }
    return QStringLiteral("The movie cannot be used.");
}

} // namespace

QString MakeHtml5Site(const Survey& s, const Html5Progress& progress) {
    const QByteArray script = ViewerScript();
    if (script.isEmpty())
        return QStringLiteral("This copy of viewswitch carries no orbview.js.");
    if (const QString problem = WriteMovie(s, progress); !problem.isEmpty())
        return problem;
    const QDir folder(s.folder);
    if (const QString p = Written(platform::WriteFileAtomically(
            folder.filePath(QString::fromLatin1(ViewerScriptName)), script));
        !p.isEmpty())
        return p;
    const std::string flashPage = QFileInfo(s.pageFile).fileName().toStdString();
    if (const QString p = Written(platform::WriteFileAtomically(
            folder.filePath(s.html5Page), Html5PageText(s.flash, s.mp4Name.toStdString())));
        !p.isEmpty())
        return p;
    return Written(platform::WriteFileAtomically(
        folder.filePath(s.selectorPage),
        SelectorPageText(s.flash, flashPage, s.html5Page.toStdString())));
}

} // namespace veltrona::html5
