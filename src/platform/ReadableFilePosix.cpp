/*
 * Opens a path without blocking, keeps the descriptor only when fstat shows a regular file, and
 * records its size or else the reason in m_opened. read() then fetches bytes by offset with pread,
 * so callers share no file position.
 */
#include "ReadableFile.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace veltrona::platform {

ReadableFile::ReadableFile(const std::filesystem::path& path) {
    // O_NONBLOCK: a FIFO opens at once instead of waiting for a writer; it is refused below.
    m_fd.reset(::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY));
    struct stat s {};
    if (m_fd && ::fstat(m_fd.get(), &s) == 0 && S_ISREG(s.st_mode)) {
        m_size = uint64_t(s.st_size);
        // Reads of a regular file never wait anyway; plain reads for those who take the fd.
        ::fcntl(m_fd.get(), F_SETFL, ::fcntl(m_fd.get(), F_GETFL) & ~O_NONBLOCK);
        return;
    }
    // s.st_mode stays zero when open or fstat failed, so errno gives the reason; otherwise the
    // file opened but is a folder, FIFO or device.
    if (!m_fd || s.st_mode == 0)
        m_opened = Failure::Error(std::strerror(errno), path.string());
    else
        m_opened = Failure::Error(
            S_ISDIR(s.st_mode) ? "it is a folder" : "it is not a regular file", path.string());
    m_fd.reset();
}

std::string ReadableFile::read(uint64_t at, size_t n) const {
    std::string bytes(n, '\0');
    size_t got = 0;
    while (got < n) {
        // A short read continues from at + got: asking 10 bytes and getting 4 retries for the
        // other 6 at at + 4.
        const ssize_t r = ::pread(m_fd.get(), bytes.data() + got, n - got, off_t(at + got));
        if (r < 0 && errno == EINTR)
            continue;
        if (r <= 0)
            break;
        got += size_t(r);
    }
    // Cut to what arrived, so a read past the end (r == 0) returns fewer than n bytes.
    bytes.resize(got);
    return bytes;
}

std::string ReadableFile::samePath() const {
    return "/proc/self/fd/" + std::to_string(m_fd.get());
}

std::string ReadFileStart(const std::filesystem::path& path, size_t n) {
    const ReadableFile file(path);
    return file.fd() >= 0 ? file.read(0, n) : std::string();
}

std::optional<uint64_t> FileSizeAt(const std::filesystem::path& path) {
    struct stat s {};
    if (::stat(path.c_str(), &s) != 0)
        return std::nullopt;
    return uint64_t(s.st_size);
}

bool RegularFileAt(const std::filesystem::path& path) {
    struct stat s {};
    return ::stat(path.c_str(), &s) == 0 && S_ISREG(s.st_mode);
}

std::optional<uint64_t> FileSizeOf(int fd) {
    struct stat s {};
    if (::fstat(fd, &s) != 0)
        return std::nullopt;
    return uint64_t(s.st_size);
}

} // namespace veltrona::platform
