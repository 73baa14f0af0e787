#include "PublishMessages.h"

#include "moviefile/MovieKind.h"
#include "moviefile/SphericalVideo.h"
#include "options/Blanks.h"
#include "platform/PathBytes.h"
#include "platform/ReadableFile.h"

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
    // A camera's movie marked as a cube map or another projection the viewers cannot draw is
    // refused before anything is written.
    const platform::ReadableFile movie(path);
    if (movie.fd() >= 0 && moviefile::MovieKindOf(movie.read(0, 8)) == moviefile::MovieKind::Mp4) {
        const std::string refusal = moviefile::SphericalRefusal(moviefile::ReadSphericalVideoOfFile(
            [&movie](uint64_t at, size_t n) { return movie.read(at, n); }, movie.size()));
        if (!refusal.empty())
            return QString::fromStdString(refusal);
    }
    return std::nullopt;
}

QString PublishResultText(const PublishResult& result) {
    if (result.succeeded())
        return QString::fromLatin1(PublishSucceededText);
    const platform::FileError& failure = *result.failure;
    QString text = QStringLiteral("Publishing failed.\n\n");
    text += failure.path.isEmpty() ? failure.reason
                                   : QStringLiteral("%1: %2.").arg(failure.path, failure.reason);
    text += result.folderChanged
                ? QStringLiteral("\n\nSome files of the folder were already replaced; publish "
                                 "again to make the folder whole.")
                : QStringLiteral("\n\nNothing in the folder was changed.");
    return text;
}

} // namespace veltrona
