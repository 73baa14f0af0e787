// Reading at offsets and assembling a file on Linux. The source is mapped into memory a few
// megabytes at a time and the target written with one pwritev(2) for hundreds of pieces: the
// program's own bytes from a small arena, the ranges straight from the mapped source, so each
// byte is copied once, by the kernel, as a file copy does. Where the source cannot be mapped,
// ranges are read into the arena instead.
#include "FileAssembly.h"

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstring>
#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <sys/uio.h>
#include <unistd.h>
#include <vector>

namespace veltrona::platform {

namespace {

// The part of the source mapped at a time. Two windows: a movie's sound and pictures lie in
// chunks that take turns, each read forward.
constexpr uint64_t WindowSize = 4 * 1024 * 1024;
constexpr int Windows = 2;
// The arena of the program's own bytes (tag heads) between two writes.
constexpr uint64_t ArenaSize = 256 * 1024;
constexpr size_t MostPieces = IOV_MAX;

uint64_t PageSize() {
    static const auto size = uint64_t(::sysconf(_SC_PAGESIZE));
    return size;
}

} // namespace

struct FileAssembly::Window {
    char* base = nullptr;
    uint64_t start = 0;
    uint64_t size = 0;
    uint64_t lastUse = 0;

    void unmap() {
        if (base)
            ::munmap(base, size);
        base = nullptr;
        size = 0;
    }
};

struct FileAssembly::Pieces {
    std::vector<iovec> list;
    std::unique_ptr<char[]> arena = std::make_unique<char[]>(ArenaSize);
    uint64_t arenaUsed = 0;
    bool mapping = true; // false once the source could not be mapped
};

FileAssembly::FileAssembly(int source, int target)
    : m_source(source), m_target(target), m_windows(std::make_unique<Window[]>(Windows)),
      m_pieces(std::make_unique<Pieces>()) {
    struct stat s {};
    if (::fstat(source, &s) == 0)
        m_sourceSize = uint64_t(s.st_size);
    m_pieces->list.reserve(MostPieces);
}

FileAssembly::~FileAssembly() {
    for (int i = 0; i < Windows; ++i)
        m_windows[i].unmap();
}

bool FileAssembly::fail(int error) {
    if (m_failure.empty())
        m_failure = error ? std::strerror(error) : "the movie ended before its samples did";
    return false;
}

Done FileAssembly::flush() {
    if (!writeOut())
        return Failure::Error(m_failure);
    return {};
}

bool FileAssembly::writeOut() {
    if (!m_failure.empty())
        return false;
    std::vector<iovec>& list = m_pieces->list;
    size_t first = 0;
    while (first < list.size()) {
        const int count = int(std::min<size_t>(list.size() - first, MostPieces));
        const ssize_t written = ::pwritev(m_target, &list[first], count, off_t(m_written));
        if (written < 0 && errno == EINTR)
            continue;
        if (written < 0)
            return fail(errno);
        if (written == 0)
            return fail(EIO);
        m_written += uint64_t(written);
        m_pending -= uint64_t(written);
        // Past the pieces written whole, into the one written in part.
        for (auto left = size_t(written); left > 0;) {
            iovec& piece = list[first];
            const size_t step = std::min(left, piece.iov_len);
            piece.iov_base = static_cast<char*>(piece.iov_base) + step;
            piece.iov_len -= step;
            left -= step;
            if (piece.iov_len == 0)
                ++first;
        }
        while (first < list.size() && list[first].iov_len == 0)
            ++first;
    }
    list.clear();
    m_pieces->arenaUsed = 0;
    return true;
}

bool FileAssembly::add(const char* data, uint64_t size) {
    std::vector<iovec>& list = m_pieces->list;
    if (!list.empty() && static_cast<char*>(list.back().iov_base) + list.back().iov_len == data) {
        list.back().iov_len += size; // continues the piece before it
    } else {
        if (list.size() == MostPieces && !writeOut())
            return false;
        list.push_back({const_cast<char*>(data), size_t(size)});
    }
    m_pending += size;
    return true;
}

bool FileAssembly::append(std::string_view bytes) {
    while (!bytes.empty()) {
        if (m_pieces->arenaUsed == ArenaSize && !writeOut())
            return false;
        const size_t n = std::min<uint64_t>(bytes.size(), ArenaSize - m_pieces->arenaUsed);
        char* at = m_pieces->arena.get() + m_pieces->arenaUsed;
        std::memcpy(at, bytes.data(), n);
        m_pieces->arenaUsed += n;
        if (!add(at, n))
            return false;
        bytes.remove_prefix(n);
    }
    return m_failure.empty();
}

// The range in a mapped window: one that holds it already, or the least recently used one
// moved there. Nothing when the source cannot be mapped.
const char* FileAssembly::mapped(uint64_t offset, uint64_t size) {
    for (int i = 0; i < Windows; ++i) {
        Window& w = m_windows[i];
        if (w.base && offset >= w.start && offset + size <= w.start + w.size) {
            w.lastUse = ++m_uses;
            return w.base + (offset - w.start);
        }
    }
    Window* oldest = &m_windows[0];
    for (int i = 1; i < Windows; ++i)
        if (m_windows[i].lastUse < oldest->lastUse)
            oldest = &m_windows[i];
    // The pieces waiting to be written may point into the window about to move.
    if (!writeOut())
        return nullptr;
    oldest->unmap();
    const uint64_t start = offset / PageSize() * PageSize();
    const uint64_t length = std::max(WindowSize, offset + size - start);
    const uint64_t mapped = std::min(length, m_sourceSize - start);
    void* base =
        ::mmap(nullptr, mapped, PROT_READ, MAP_SHARED | MAP_POPULATE, m_source, off_t(start));
    if (base == MAP_FAILED) {
        m_pieces->mapping = false;
        return nullptr;
    }
    *oldest = {static_cast<char*>(base), start, mapped, ++m_uses};
    return oldest->base + (offset - start);
}

bool FileAssembly::readIn(uint64_t offset, uint64_t size) {
    while (size > 0) {
        if (m_pieces->arenaUsed == ArenaSize && !writeOut())
            return false;
        char* at = m_pieces->arena.get() + m_pieces->arenaUsed;
        const ssize_t got =
            ::pread(m_source, at, std::min(size, ArenaSize - m_pieces->arenaUsed), off_t(offset));
        if (got < 0 && errno == EINTR)
            continue;
        if (got < 0)
            return fail(errno);
        if (got == 0)
            return fail(0);
        m_pieces->arenaUsed += uint64_t(got);
        if (!add(at, uint64_t(got)))
            return false;
        offset += uint64_t(got);
        size -= uint64_t(got);
    }
    return true;
}

bool FileAssembly::appendRange(uint64_t offset, uint64_t size) {
    if (!m_failure.empty())
        return false;
    if (size == 0)
        return true;
    if (offset > m_sourceSize || size > m_sourceSize - offset)
        return fail(0);
    if (m_pieces->mapping)
        if (const char* data = mapped(offset, size))
            return add(data, size);
    return m_failure.empty() && readIn(offset, size);
}

} // namespace veltrona::platform
