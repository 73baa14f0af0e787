#include "OwnedFd.h"

#include <cerrno>
#include <unistd.h>

namespace veltrona::platform {

void OwnedFd::reset(int fd) {
    if (m_fd >= 0 && m_fd != fd) {
        // Closing happens on error paths too, after the error that counts was seen.
        const int saved = errno;
        ::close(m_fd);
        errno = saved;
    }
    m_fd = fd;
}

int OwnedFd::close() {
    const int fd = release();
    return fd >= 0 ? ::close(fd) : 0;
}

} // namespace veltrona::platform
