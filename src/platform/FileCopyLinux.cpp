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

// What one step of a copy strategy did.
struct CopyStep {
    enum Result {
        Copied,      // bytes were copied; 0 bytes: the source has ended
        Unsupported, // this strategy cannot copy between these two files
        Failed,      // reading or writing failed: error holds the errno
    } result;
    qint64 bytes = 0;
    int error = 0;
};

// The kernel copies up to wanted bytes from one file to the other, without passing them through
// the program. Unsupported where the two file systems cannot do that, and where the kernel copies
// nothing although bytes remain (as some file systems do): the source may not have ended there.
CopyStep KernelCopyStep(int in, off_t& inOffset, int out, off_t& outOffset, qint64 wanted) {
    ssize_t copied = 0;
    do {
        copied = ::copy_file_range(in, &inOffset, out, &outOffset, static_cast<size_t>(wanted), 0);
    } while (copied < 0 && errno == EINTR);
    if (copied > 0)
        return {CopyStep::Copied, copied};
    if (copied == 0 || errno == EXDEV || errno == ENOSYS || errno == EOPNOTSUPP ||
        errno == EINVAL || errno == EBADF || errno == EPERM)
        return {CopyStep::Unsupported};
    return {CopyStep::Failed, 0, errno};
}

// Reads up to wanted bytes (at most LoopBuffer) into the buffer and writes them out: works
// between any two files.
CopyStep ReadWriteStep(int in, off_t& inOffset, int out, off_t& outOffset, qint64 wanted,
                       char* buffer) {
    ssize_t copied = 0;
    do {
        copied = ::pread(in, buffer, static_cast<size_t>(wanted), inOffset);
    } while (copied < 0 && errno == EINTR);
    if (copied < 0 || (copied > 0 && !WriteAll(out, buffer, copied, outOffset)))
        return {CopyStep::Failed, 0, errno};
    inOffset += copied;
    outOffset += copied;
    return {CopyStep::Copied, copied};
}

} // namespace

CopyOutcome CopyExactly(int in, int out, qint64 size, const CopyProgress& progress, int& error) {
    off_t inOffset = 0;
    off_t outOffset = 0;
    // The kernel's copy first; the read/write loop from the moment it cannot copy these files.
    bool kernelCopy = true;
    std::unique_ptr<char[]> buffer;
    const qint64 chunk = progress ? WatchedChunk : UnwatchedChunk;
    while (outOffset < size) {
        const qint64 left = size - outOffset;
        if (!kernelCopy && !buffer)
            buffer = std::make_unique<char[]>(LoopBuffer);
        const CopyStep step =
            kernelCopy ? KernelCopyStep(in, inOffset, out, outOffset, std::min(left, chunk))
                       : ReadWriteStep(in, inOffset, out, outOffset, std::min(left, LoopBuffer),
                                       buffer.get());
        if (step.result == CopyStep::Unsupported) {
            kernelCopy = false;
            continue;
        }
        if (step.result == CopyStep::Failed) {
            error = step.error;
            return CopyOutcome::Failed;
        }
        if (step.bytes == 0)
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
