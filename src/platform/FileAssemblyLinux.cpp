// Reading at offsets and assembling a file on Linux: ranges of the source go from file to file
// in the kernel (copy_file_range(2)) where it can; the program's own bytes, and the ranges where
// it cannot, are gathered in a buffer and written in large blocks.
#include "FileAssembly.h"

#include "FileCopy.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace veltrona::platform {

namespace {

// The buffer of bytes written together.
constexpr uint64_t BufferSize = 4 * 1024 * 1024;
// Ranges at least this long go through the kernel's copy; shorter ones through the buffer, where
// a call per range would cost more than the copy.
constexpr uint64_t KernelCopyFrom = 64 * 1024;

} // namespace

ReadableFile::ReadableFile(const std::filesystem::path& path) {
    m_fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    struct stat s {};
    if (m_fd >= 0 && ::fstat(m_fd, &s) == 0) {
        m_size = uint64_t(s.st_size);
        return;
    }
    m_failure = std::strerror(errno);
    if (m_fd >= 0)
        ::close(m_fd);
    m_fd = -1;
}

ReadableFile::~ReadableFile() {
    if (m_fd >= 0)
        ::close(m_fd);
}

std::string ReadableFile::read(uint64_t at, size_t n) const {
    std::string bytes(n, '\0');
    size_t got = 0;
    while (got < n) {
        const ssize_t r = ::pread(m_fd, bytes.data() + got, n - got, off_t(at + got));
        if (r < 0 && errno == EINTR)
            continue;
        if (r <= 0)
            break;
        got += size_t(r);
    }
    bytes.resize(got);
    return bytes;
}

FileAssembly::FileAssembly(int source, int target)
    : m_source(source), m_target(target), m_buffer(std::make_unique<char[]>(BufferSize)) {}

FileAssembly::~FileAssembly() = default;

bool FileAssembly::fail(int error) {
    if (m_failure.empty())
        m_failure = error ? std::strerror(error) : "the movie ended before its samples did";
    return false;
}

bool FileAssembly::flush() {
    if (!m_failure.empty())
        return false;
    if (m_held == 0)
        return true;
    if (!WriteAll(m_target, m_buffer.get(), qint64(m_held), off_t(m_written)))
        return fail(errno);
    m_written += m_held;
    m_held = 0;
    return true;
}

bool FileAssembly::append(std::string_view bytes) {
    while (!bytes.empty()) {
        if (m_held == BufferSize && !flush())
            return false;
        const size_t n = std::min<uint64_t>(bytes.size(), BufferSize - m_held);
        std::memcpy(m_buffer.get() + m_held, bytes.data(), n);
        m_held += n;
        bytes.remove_prefix(n);
    }
    return m_failure.empty();
}

bool FileAssembly::copyInKernel(uint64_t offset, uint64_t size) {
    if (!flush())
        return false;
    auto in = off_t(offset);
    auto out = off_t(m_written);
    while (size > 0) {
        const ssize_t copied = ::copy_file_range(m_source, &in, m_target, &out, size, 0);
        if (copied < 0 && errno == EINTR)
            continue;
        if (copied < 0 && (errno == EXDEV || errno == ENOSYS || errno == EOPNOTSUPP ||
                           errno == EINVAL || errno == EBADF || errno == EPERM)) {
            // These two files cannot be copied between in the kernel: the buffer takes over.
            m_kernelCopy = false;
            m_written = uint64_t(out);
            return readIn(uint64_t(in), size);
        }
        if (copied < 0)
            return fail(errno);
        if (copied == 0)
            return fail(0);
        size -= uint64_t(copied);
    }
    m_written = uint64_t(out);
    return true;
}

bool FileAssembly::readIn(uint64_t offset, uint64_t size) {
    while (size > 0) {
        if (m_held == BufferSize && !flush())
            return false;
        const ssize_t got = ::pread(m_source, m_buffer.get() + m_held,
                                    std::min(size, BufferSize - m_held), off_t(offset));
        if (got < 0 && errno == EINTR)
            continue;
        if (got < 0)
            return fail(errno);
        if (got == 0)
            return fail(0);
        m_held += uint64_t(got);
        offset += uint64_t(got);
        size -= uint64_t(got);
    }
    return true;
}

bool FileAssembly::appendRange(uint64_t offset, uint64_t size) {
    if (!m_failure.empty())
        return false;
    if (m_kernelCopy && size >= KernelCopyFrom)
        return copyInKernel(offset, size);
    return readIn(offset, size);
}

} // namespace veltrona::platform
