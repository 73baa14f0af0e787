// A test library preloaded into the publisher (LD_PRELOAD) to bring about, at a chosen moment,
// what a real machine does only now and then. Each knob is an environment variable, read at
// every call; without them it changes nothing.
//   SHIM_COPY_DELAY_US  the movie copy goes in 64 KiB steps, each this long: a test can act at a
//                       given byte of the copy (send a signal, let the movie grow)
//   SHIM_NO_TMPFILE     the file system has no anonymous files (open with O_TMPFILE fails)
//   SHIM_FULL_AFTER     the disk is full once a copy has written this many bytes
//   SHIM_NO_KERNEL_COPY the kernel cannot copy between the two files (copy_file_range: EXDEV),
//                       so the copy reads and writes itself
//   SHIM_KILL_AT_RENAME the program is killed (SIGKILL) at this rename (renameat), counted from 1:
//                       a publish dies in the middle of putting its files in place
//   SHIM_KILL_AT_WRITEV the program is killed at this vectored write (pwritev), counted from 1:
//                       a rendition dies while it is being written
//   SHIM_NOTIFY_AT      when a copy's written bytes pass this mark, one byte is written to the
//   SHIM_NOTIFY_FD      descriptor SHIM_NOTIFY_FD (a pipe the test waits on): the test acts at
//                       that moment instead of looking at the file again and again
#include <algorithm>
#include <atomic>
#include <cerrno>
#include <csignal>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <dlfcn.h>
#include <fcntl.h>
#include <sys/types.h>
#include <sys/uio.h>
#include <unistd.h>

namespace {

long long Knob(const char* name) {
    const char* value = std::getenv(name);
    return value ? std::atoll(value) : -1;
}

// Counts the calls of one kind and kills the program at the one the knob names.
void KillAt(const char* knob, std::atomic<long long>& calls) {
    const long long at = Knob(knob);
    if (at > 0 && ++calls == at)
        ::kill(::getpid(), SIGKILL);
}

std::atomic<long long> g_renames{0};
std::atomic<long long> g_writes{0};

} // namespace

extern "C" {

int renameat(int fromDir, const char* from, int toDir, const char* to) {
    using Real = int (*)(int, const char*, int, const char*);
    static const auto real = reinterpret_cast<Real>(dlsym(RTLD_NEXT, "renameat"));
    KillAt("SHIM_KILL_AT_RENAME", g_renames);
    return real(fromDir, from, toDir, to);
}

ssize_t pwritev(int fd, const struct iovec* iov, int count, off_t offset) {
    using Real = ssize_t (*)(int, const struct iovec*, int, off_t);
    static const auto real = reinterpret_cast<Real>(dlsym(RTLD_NEXT, "pwritev"));
    KillAt("SHIM_KILL_AT_WRITEV", g_writes);
    return real(fd, iov, count, offset);
}

ssize_t pwritev64(int fd, const struct iovec* iov, int count, off64_t offset) {
    return pwritev(fd, iov, count, offset);
}

ssize_t copy_file_range(int in, off64_t* inOffset, int out, off64_t* outOffset, size_t length,
                        unsigned flags) {
    using Real = ssize_t (*)(int, off64_t*, int, off64_t*, size_t, unsigned);
    static const auto real = reinterpret_cast<Real>(dlsym(RTLD_NEXT, "copy_file_range"));
    if (Knob("SHIM_NO_KERNEL_COPY") > 0) {
        errno = EXDEV;
        return -1;
    }
    if (const long long delay = Knob("SHIM_COPY_DELAY_US"); delay >= 0) {
        length = std::min<size_t>(length, 64 * 1024);
        usleep(static_cast<useconds_t>(delay));
    }
    if (const long long full = Knob("SHIM_FULL_AFTER"); full >= 0 && outOffset) {
        if (*outOffset >= full) {
            errno = ENOSPC;
            return -1;
        }
        length = std::min<size_t>(length, static_cast<size_t>(full - *outOffset));
    }
    const ssize_t copied = real(in, inOffset, out, outOffset, length, flags);
    if (const long long mark = Knob("SHIM_NOTIFY_AT");
        mark >= 0 && copied > 0 && outOffset && *outOffset - copied < mark && *outOffset >= mark) {
        const char byte = 1;
        [[maybe_unused]] const ssize_t told =
            ::write(static_cast<int>(Knob("SHIM_NOTIFY_FD")), &byte, 1);
    }
    return copied;
}

int openat(int dirFd, const char* path, int flags, ...) {
    using Real = int (*)(int, const char*, int, ...);
    static const auto real = reinterpret_cast<Real>(dlsym(RTLD_NEXT, "openat"));
    mode_t mode = 0;
    if (flags & (O_CREAT | __O_TMPFILE)) {
        va_list args;
        va_start(args, flags);
        mode = static_cast<mode_t>(va_arg(args, int));
        va_end(args);
    }
    if ((flags & O_TMPFILE) == O_TMPFILE && Knob("SHIM_NO_TMPFILE") > 0) {
        errno = EOPNOTSUPP;
        return -1;
    }
    return real(dirFd, path, flags, mode);
}

} // extern "C"
