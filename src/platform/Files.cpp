/*
 * Turns file problems into Failure values and back, writes whole files through QSaveFile, tells
 * what stands at a path, and reads small regular files with a size bound. A path enters a Failure
 * as its bytes through PathByteString and returns as text through PathText, so a name that is not
 * UTF-8 survives the round trip. Errors from system calls become reasons through
 * qt_error_string(errno), read right after the failing call.
 */
#include "Files.h"

#include "OwnedFd.h"
#include "PathBytes.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <algorithm>
#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace veltrona::platform {

Failure FileFailure(const QString& path, const QString& reason) {
    return Failure::Error(reason.toStdString(), PathByteString(path));
}

QString FailurePath(const Failure& failure) {
    return PathText(failure.path());
}

QString FailureReason(const Failure& failure) {
    return QString::fromStdString(failure.reason());
}

QString FailureSentenceEnd(const Failure& failure) {
    const QString reason = FailureReason(failure);
    // Adds the stop only when it is missing: "No space left on device" gets one, and a reason
    // already ending in "." is returned as it is.
    return reason.endsWith(QLatin1Char('.')) ? reason : reason + QLatin1Char('.');
}

Done WriteFileAtomically(const QString& path, const QByteArray& bytes) {
    QSaveFile file(path);
    // Never fall back to writing the target in place: that is what could truncate it.
    file.setDirectWriteFallback(false);
    if (!file.open(QIODevice::WriteOnly))
        return FileFailure(path, file.errorString());
    if (file.write(bytes) != bytes.size()) {
        // The reason is taken before cancelWriting ends the save; a QSaveFile that is never
        // committed drops its temporary file when it goes out of scope.
        const QString reason = file.errorString();
        file.cancelWriting();
        return FileFailure(path, reason);
    }
    // Qt's commit() does not notice when the last buffered bytes cannot be written (disk full,
    // file size limit) and would rename the shortened file into place; flush them first.
    if (!file.flush()) {
        const QString reason = file.errorString();
        file.cancelWriting();
        file.commit(); // removes the temporary file
        return FileFailure(path, reason);
    }
    // commit renames the temporary file over path; when that fails, the target keeps its old
    // contents.
    if (!file.commit())
        return FileFailure(path, file.errorString());
    return {};
}

Done WriteFileAtomically(const QString& path, const std::string& bytes) {
    return WriteFileAtomically(path,
                               QByteArray(bytes.data(), static_cast<qsizetype>(bytes.size())));
}

QString FileKindText(unsigned mode) {
    if (S_ISDIR(mode))
        return QStringLiteral("a folder");
    if (S_ISFIFO(mode))
        return QStringLiteral("a FIFO (named pipe)");
    if (S_ISCHR(mode) || S_ISBLK(mode))
        return QStringLiteral("a device");
    if (S_ISSOCK(mode))
        return QStringLiteral("a socket");
    return QStringLiteral("not a regular file");
}

EntryKind EntryKindOf(const QString& path) {
    struct stat info {};
    // lstat, so a link at path is reported as Link rather than as what it leads to; any error
    // besides ENOENT, such as a folder that may not be searched, counts as Other.
    if (::lstat(PathBytes(path).constData(), &info) != 0)
        return errno == ENOENT ? EntryKind::Nothing : EntryKind::Other;
    if (S_ISLNK(info.st_mode))
        return EntryKind::Link;
    return S_ISREG(info.st_mode) ? EntryKind::File : EntryKind::Other;
}

Outcome<PathTarget> TargetOf(const std::string& path) {
    struct stat info {};
    if (::stat(path.c_str(), &info) != 0) {
        // ENOTDIR means an earlier part of the path is not a folder, so nothing can stand at the
        // path either.
        if (errno == ENOENT || errno == ENOTDIR)
            return PathTarget{EntryKind::Nothing, 0};
        return Failure::Error(qt_error_string(errno).toStdString(), path);
    }
    return PathTarget{S_ISREG(info.st_mode) ? EntryKind::File : EntryKind::Other,
                      unsigned(info.st_mode)};
}

Outcome<std::optional<QByteArray>> ReadSmallFile(const QString& path, qint64 limit) {
    // Without blocking: opening a FIFO would otherwise wait for a writer.
    const OwnedFd fd(::open(PathBytes(path).constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC));
    if (!fd) {
        if (errno == ENOENT)
            return std::optional<QByteArray>();
        return FileFailure(path, qt_error_string(errno));
    }
    const auto failed = [&](const QString& reason) { return FileFailure(path, reason); };
    struct stat info {};
    // fstat on the opened descriptor checks the very file that will be read, not whatever the path
    // names a moment later.
    if (::fstat(fd.get(), &info) != 0)
        return failed(qt_error_string(errno));
    if (!S_ISREG(info.st_mode))
        return failed(
            QStringLiteral("it is %1, not a regular file").arg(FileKindText(info.st_mode)));
    const QString tooBig = QStringLiteral("it is larger than %1 bytes").arg(limit);
    if (info.st_size > limit)
        return failed(tooBig);
    // Read at most one byte beyond the limit: a file that grew meanwhile is refused too.
    QByteArray bytes(static_cast<qsizetype>(info.st_size) + 1, Qt::Uninitialized);
    qsizetype size = 0;
    for (;;) {
        if (size == bytes.size()) {
            if (size > limit)
                return failed(tooBig);
            // The buffer grows for a file longer than fstat said, capped at limit + 1. With
            // st_size 0 and limit 10 it goes 1, 2, 4, 8, 11, and filling all 11 bytes is refused
            // at the top of the loop.
            bytes.resize(std::min<qsizetype>(bytes.size() * 2, static_cast<qsizetype>(limit) + 1));
        }
        const ssize_t got =
            ::read(fd.get(), bytes.data() + size, static_cast<size_t>(bytes.size() - size));
        if (got < 0) {
            if (errno == EINTR)
                continue;
            return failed(qt_error_string(errno));
        }
        // A read returning 0 is the end of the file; EINTR above only retries the same read.
        if (got == 0)
            break;
        size += got;
    }
    if (size > limit)
        return failed(tooBig);
    // Drops the unread tail of the buffer, such as the spare byte of a file that did not grow.
    bytes.truncate(size);
    return std::optional<QByteArray>(std::move(bytes));
}

} // namespace veltrona::platform
