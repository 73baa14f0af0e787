// Copying files on Linux: copy_file_range(2) where the kernel can copy between the two files,
// a read/write loop otherwise.
#include "FileCopy.h"

#include <QFile>
#include <QFileInfo>
#include <cerrno>
#include <fcntl.h>
#include <memory>
#include <sys/stat.h>
#include <unistd.h>

namespace veltrona::platform {

namespace {

// Bytes handed to the kernel per call while someone watches the progress: small enough that the
// display moves and a cancel is seen at once. Without a watcher the kernel gets all at once,
// which is measurably faster.
constexpr qint64 WatchedChunk = 32 * 1024 * 1024;
constexpr qint64 UnwatchedChunk = qint64(1) << 30;
// The buffer of the plain read/write loop where the kernel cannot copy between the two files.
constexpr qint64 LoopBuffer = 1024 * 1024;

QString Reason(int error) {
    return qt_error_string(error);
}

class FileDescriptor {
public:
    explicit FileDescriptor(int fd = -1) : fd_(fd) {}
    FileDescriptor(const FileDescriptor&) = delete;
    FileDescriptor& operator=(const FileDescriptor&) = delete;
    ~FileDescriptor() {
        if (fd_ >= 0)
            ::close(fd_);
    }
    int get() const { return fd_; }
    // Closes now and reports the error of close (a full disk on some file systems shows here).
    int close() {
        const int result = ::close(fd_);
        fd_ = -1;
        return result;
    }

private:
    int fd_;
};

mode_t CurrentUmask() {
    const mode_t mask = ::umask(0);
    ::umask(mask);
    return mask;
}

// Writes all of a buffer at an offset, resuming after interruptions and short writes.
bool WriteAll(int fd, const char* data, qint64 size, off_t offset) {
    while (size > 0) {
        const ssize_t written = ::pwrite(fd, data, static_cast<size_t>(size), offset);
        if (written < 0) {
            if (errno == EINTR)
                continue;
            return false;
        }
        data += written;
        size -= written;
        offset += written;
    }
    return true;
}

enum class CopyOutcome { Done, Failed, Cancelled };

CopyOutcome CopyBytes(int in, int out, qint64 total, const CopyProgress& progress, int& error) {
    off_t inOffset = 0;
    off_t outOffset = 0;
    bool kernelPath = true;
    std::unique_ptr<char[]> buffer;
    for (;;) {
        ssize_t copied = 0;
        if (kernelPath) {
            copied =
                ::copy_file_range(in, &inOffset, out, &outOffset,
                                  static_cast<size_t>(progress ? WatchedChunk : UnwatchedChunk), 0);
            if (copied < 0) {
                if (errno == EINTR)
                    continue;
                if (errno == EXDEV || errno == ENOSYS || errno == EOPNOTSUPP || errno == EINVAL ||
                    errno == EBADF || errno == EPERM) {
                    kernelPath = false; // the file systems cannot do it: copy by hand
                    continue;
                }
                error = errno;
                return CopyOutcome::Failed;
            }
            if (copied == 0 && (inOffset < total || inOffset == 0)) {
                // Short of the size, or a file that only tells its size when read (as /proc
                // files do): read the rest by hand until its end.
                kernelPath = false;
                continue;
            }
        } else {
            if (!buffer)
                buffer = std::make_unique<char[]>(LoopBuffer);
            copied = ::pread(in, buffer.get(), static_cast<size_t>(LoopBuffer), inOffset);
            if (copied < 0) {
                if (errno == EINTR)
                    continue;
                error = errno;
                return CopyOutcome::Failed;
            }
            if (copied > 0 && !WriteAll(out, buffer.get(), copied, outOffset)) {
                error = errno;
                return CopyOutcome::Failed;
            }
            inOffset += copied;
            outOffset += copied;
        }
        if (copied == 0)
            return CopyOutcome::Done;
        if (progress && !progress(static_cast<qint64>(outOffset), total))
            return CopyOutcome::Cancelled;
    }
}

} // namespace

bool IsSameFile(const QString& a, const QString& b) {
    struct stat sa {};
    struct stat sb {};
    if (::stat(QFile::encodeName(a).constData(), &sa) != 0 ||
        ::stat(QFile::encodeName(b).constData(), &sb) != 0)
        return false;
    return sa.st_dev == sb.st_dev && sa.st_ino == sb.st_ino;
}

std::optional<FileError> CopyFileAtomically(const QString& source, const QString& target,
                                            const CopyProgress& progress) {
    FileDescriptor in(::open(QFile::encodeName(source).constData(), O_RDONLY | O_CLOEXEC));
    if (in.get() < 0)
        return FileError{source, Reason(errno)};
    struct stat sourceInfo {};
    if (::fstat(in.get(), &sourceInfo) != 0)
        return FileError{source, Reason(errno)};
    if (!S_ISREG(sourceInfo.st_mode))
        return FileError{source, QStringLiteral("not a regular file")};

    // The temporary file lies in the target's folder, so that the rename cannot cross devices.
    const QFileInfo targetInfo(target);
    QByteArray temporary = QFile::encodeName(targetInfo.absolutePath() + QLatin1String("/.") +
                                             targetInfo.fileName() + QLatin1String(".part-XXXXXX"));
    FileDescriptor out(::mkostemp(temporary.data(), O_CLOEXEC));
    if (out.get() < 0)
        return FileError{target, Reason(errno)};
    const auto fail = [&](int error) {
        ::unlink(temporary.constData());
        return FileError{target, Reason(error)};
    };

    if (::fchmod(out.get(), (sourceInfo.st_mode & 0777) & ~CurrentUmask()) != 0)
        return fail(errno);

    ::posix_fadvise(in.get(), 0, 0, POSIX_FADV_SEQUENTIAL);
    int error = 0;
    switch (CopyBytes(in.get(), out.get(), sourceInfo.st_size, progress, error)) {
    case CopyOutcome::Done:
        break;
    case CopyOutcome::Failed:
        return fail(error);
    case CopyOutcome::Cancelled:
        ::unlink(temporary.constData());
        return FileError{target, QStringLiteral("the copy was cancelled")};
    }
    if (out.close() != 0)
        return fail(errno);
    if (::rename(temporary.constData(), QFile::encodeName(target).constData()) != 0)
        return fail(errno);
    return std::nullopt;
}

} // namespace veltrona::platform
