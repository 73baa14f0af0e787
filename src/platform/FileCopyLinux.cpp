// Copying files on Linux: copy_file_range(2) where the kernel can copy between the two files,
// a read/write loop otherwise.
#include "FileCopy.h"

#include "PathBytes.h"

#include <algorithm>
#include <cerrno>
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

} // namespace

CopyOutcome CopyExactly(int in, int out, qint64 size, const CopyProgress& progress, int& error) {
    off_t inOffset = 0;
    off_t outOffset = 0;
    bool kernelPath = true;
    std::unique_ptr<char[]> buffer;
    const qint64 chunk = progress ? WatchedChunk : UnwatchedChunk;
    while (outOffset < size) {
        const qint64 wanted = std::min<qint64>(size - outOffset, kernelPath ? chunk : LoopBuffer);
        ssize_t copied = 0;
        if (kernelPath) {
            copied =
                ::copy_file_range(in, &inOffset, out, &outOffset, static_cast<size_t>(wanted), 0);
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
            if (copied == 0) {
                // Some file systems copy nothing through the kernel: read by hand before
                // taking the file for shorter.
                kernelPath = false;
                continue;
            }
        } else {
            if (!buffer)
                buffer = std::make_unique<char[]>(LoopBuffer);
            copied = ::pread(in, buffer.get(), static_cast<size_t>(wanted), inOffset);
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
            return CopyOutcome::Shorter;
        if (progress && !progress(static_cast<qint64>(outOffset), size))
            return CopyOutcome::Cancelled;
    }
    if (size == 0 && progress && !progress(0, 0))
        return CopyOutcome::Cancelled;
    return CopyOutcome::Done;
}

bool IsSameFile(const QString& a, const QString& b) {
    struct stat sa {};
    struct stat sb {};
    if (::stat(PathBytes(a).constData(), &sa) != 0 || ::stat(PathBytes(b).constData(), &sb) != 0)
        return false;
    return sa.st_dev == sb.st_dev && sa.st_ino == sb.st_ino;
}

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

} // namespace veltrona::platform
