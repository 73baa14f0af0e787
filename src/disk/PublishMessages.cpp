/*
 * Holds the check a movie must pass before a publish, and the texts made from a PublishResult.
 * CheckMovie goes from the cheapest test to the dearest: a blank path, the path lookup, the kind
 * of entry, and then, for MP4 files only, a read of the spherical-video data. PublishResultText
 * and PublishWarningsText turn a result into the text a message box shows or the command line
 * prints.
 */
#include "PublishMessages.h"

#include "moviefile/MovieKind.h"
#include "moviefile/SphericalVideo.h"
#include "options/Blanks.h"
#include "platform/PathBytes.h"
#include "platform/ReadableFile.h"

#include <QStringList>

namespace veltrona {

namespace {

// A movie refused before the publish: the message is the whole reason.
Failure Refused(const QString& message) {
    return Failure::Error(message.toStdString());
}

} // namespace

Done CheckMovie(const std::string& moviePath) {
    // Surrounding blanks are trimmed, so a path made only of blanks counts as not selected.
    const std::string path = TrimBlanks(moviePath);
    if (path.empty())
        return Failure::Error(MovieNotSelectedText);
    const Outcome<platform::PathTarget> target = platform::TargetOf(path);
    // A lookup that itself fails gives the path and the lookup's reason.
    if (!target)
        return Refused(
            QStringLiteral("The movie %1 cannot be read: %2")
                .arg(platform::PathText(path), QString::fromStdString(target.failure().reason())));
    if (target->kind == platform::EntryKind::Nothing)
        return Failure::Error(MovieNotFoundText);
    // A folder, FIFO or device is named by its kind, which is read from its mode.
    if (target->kind != platform::EntryKind::File)
        return Refused(QStringLiteral("The movie %1 is %2, not a movie file.")
                           .arg(platform::PathText(path), platform::FileKindText(target->mode)));
    // A camera's movie marked as a cube map or another projection the viewers cannot draw is
    // refused before anything is written.
    const platform::ReadableFile movie(path);
    // The projection check runs only when the file opens and its first eight bytes mark it as MP4.
    // A file that cannot be opened here passes this step.
    if (movie.fd() >= 0 && moviefile::MovieKindOf(movie.read(0, 8)) == moviefile::MovieKind::Mp4) {
        const std::string refusal = moviefile::SphericalRefusal(
            moviefile::ReadSphericalVideoOfFile(movie.reader(), movie.size()));
        // An empty refusal means the movie's projection can be drawn.
        if (!refusal.empty())
            return Failure::Error(refusal);
    }
    return {};
}

QString PublishResultText(const PublishResult& result) {
    if (result.succeeded())
        return QString::fromLatin1(PublishSucceededText);
    const Failure& failure = result.done.failure();
    // A cancel stops the movie copy (or its rendition), the one long step.
    const Failure shown = failure.cancelled() ? Failure::Error("the copy was cancelled") : failure;
    QString text = QStringLiteral("Publishing failed.\n\n");
    // With no path the reason stands alone; otherwise the text reads "path: reason" and ends as a
    // sentence.
    text += failure.path().empty()
                ? platform::FailureReason(shown)
                : QStringLiteral("%1: %2").arg(platform::FailurePath(failure),
                                               platform::FailureSentenceEnd(shown));
    text += result.folderChanged
                ? QStringLiteral("\n\nSome files of the folder were already replaced; publish "
                                 "again to make the folder whole.")
                : QStringLiteral("\n\nNothing in the folder was changed.");
    return text;
}

QString PublishWarningsText(const PublishResult& result) {
    // Yields one line per warning, joined by newlines and with no trailing newline. An empty list
    // gives an empty string.
    QStringList lines;
    for (const std::string& warning : result.warnings)
        lines << QStringLiteral("Warning: ") + QString::fromStdString(warning);
    return lines.join(QLatin1Char('\n'));
}

} // namespace veltrona
