#include "PublishMessages.h"

#include "options/Blanks.h"
#include "platform/PathBytes.h"

#include <cerrno>
#include <sys/stat.h>

namespace veltrona {

std::optional<QString> CheckMovie(const std::string& moviePath) {
    const std::string path = TrimBlanks(moviePath);
    if (path.empty())
        return QString::fromLatin1(MovieNotSelectedText);
    struct stat info {};
    if (::stat(path.c_str(), &info) != 0) {
        if (errno == ENOENT || errno == ENOTDIR)
            return QString::fromLatin1(MovieNotFoundText);
        return QStringLiteral("The movie %1 cannot be read: %2")
            .arg(platform::PathText(path), qt_error_string(errno));
    }
    if (!S_ISREG(info.st_mode))
        return QStringLiteral("The movie %1 is %2, not a movie file.")
            .arg(platform::PathText(path), platform::FileKindText(info.st_mode));
    return std::nullopt;
}

QString PublishResultText(const PublishResult& result) {
    if (result.succeeded())
        return QString::fromLatin1(PublishSucceededText);
    const platform::FileError& failure = *result.failure;
    QString text = QStringLiteral("Publishing failed.\n\n");
    // A reason that ends its sentence itself gets no second full stop.
    const QString stop =
        failure.reason.endsWith(QLatin1Char('.')) ? QString() : QStringLiteral(".");
    text += failure.path.isEmpty()
                ? failure.reason
                : QStringLiteral("%1: %2%3").arg(failure.path, failure.reason, stop);
    text += result.folderChanged
                ? QStringLiteral("\n\nSome files of the folder were already replaced; publish "
                                 "again to make the folder whole.")
                : QStringLiteral("\n\nNothing in the folder was changed.");
    return text;
}

} // namespace veltrona
