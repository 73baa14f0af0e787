// A file descriptor with one owner, which closes it exactly once: when the owner goes, is given
// another descriptor, or closes it itself. Moving hands the descriptor on; the one moved from
// owns nothing afterwards. Plain C++, no Qt.
#pragma once

namespace veltrona::platform {

class OwnedFd {
public:
    OwnedFd() = default;
    explicit OwnedFd(int fd) : m_fd(fd) {}
    ~OwnedFd() { reset(); }
    OwnedFd(OwnedFd&& other) noexcept : m_fd(other.release()) {}
    OwnedFd& operator=(OwnedFd&& other) noexcept {
        if (this != &other)
            reset(other.release());
        return *this;
    }
    OwnedFd(const OwnedFd&) = delete;
    OwnedFd& operator=(const OwnedFd&) = delete;

    // -1 when it owns none.
    int get() const { return m_fd; }
    bool valid() const { return m_fd >= 0; }
    explicit operator bool() const { return valid(); }

    // Gives the descriptor up without closing it.
    int release() {
        const int fd = m_fd;
        m_fd = -1;
        return fd;
    }
    // Closes the descriptor owned (keeping errno as it was) and owns fd instead.
    void reset(int fd = -1);
    // Closes it now, for a caller that wants to know whether closing failed (a write the kernel
    // reports only then): 0, or -1 with errno set. Owns none afterwards.
    int close();

private:
    int m_fd = -1;
};

} // namespace veltrona::platform
