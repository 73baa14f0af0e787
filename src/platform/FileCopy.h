// Copying the bytes of big files (movies of several gigabytes) from one open file to another,
// through the kernel's copy path where it has one; memory use does not depend on the size.
#pragma once

#include <QString>
#include <QtGlobal>
#include <functional>

#include <sys/types.h>

namespace veltrona::platform {

// Told how many bytes of how many are copied; returns false to cancel the copy.
using CopyProgress = std::function<bool(qint64 copied, qint64 total)>;

enum class CopyOutcome {
    Done,      // exactly size bytes were copied
    Failed,    // reading or writing failed: error holds the errno
    Cancelled, // the progress function said stop
    Shorter,   // the source ended before size bytes: it shrank while being copied
};

// Copies exactly the first size bytes of in (from offset 0) to out (at offset 0), never more,
// so that a file that keeps growing while it is copied is copied as it was when the copy began.
CopyOutcome CopyExactly(int in, int out, qint64 size, const CopyProgress& progress, int& error);

// Writes all of a buffer at an offset of fd, resuming after interruptions and short writes.
// False with errno set when a write fails.
bool WriteAll(int fd, const char* data, qint64 size, off_t offset);

// True when both paths name the same existing file (same device and inode).
bool IsSameFile(const QString& a, const QString& b);

} // namespace veltrona::platform
