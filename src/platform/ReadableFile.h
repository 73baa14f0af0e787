// A file opened for reading, without ever waiting: a FIFO put where a file was expected would
// block an ordinary open until a writer comes, and a device never ends. Only a regular file is
// opened (links are followed; what they lead to is checked). Plain C++, no Qt.
#pragma once

#include "OwnedFd.h"
#include "outcome/Outcome.h"

#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>

namespace veltrona::platform {

class ReadableFile {
public:
    explicit ReadableFile(const std::filesystem::path& path);
    ReadableFile(const ReadableFile&) = delete;
    ReadableFile& operator=(const ReadableFile&) = delete;

    // -1 when it could not be opened or is not a regular file (opened() says why).
    int fd() const { return m_fd.get(); }
    uint64_t size() const { return m_size; }
    const Done& opened() const { return m_opened; }
    // Up to n bytes at an offset: fewer at the end of the file, none when reading fails.
    std::string read(uint64_t at, size_t n) const;
    // read() as a function, the form the movie-file readers take; valid while this object lives.
    std::function<std::string(uint64_t at, size_t n)> reader() const {
        return [this](uint64_t at, size_t n) { return read(at, n); };
    }
    // A path that opens this very file again (for a reader that takes a path), while this object
    // lives: a file swapped in at the original path afterwards is not what it opens.
    std::string samePath() const;

private:
    OwnedFd m_fd;
    uint64_t m_size = 0;
    Done m_opened;
};

// The first n bytes of the regular file at path (fewer when it is shorter); none when it is no
// regular file or cannot be read. Never waits, like ReadableFile.
std::string ReadFileStart(const std::filesystem::path& path, size_t n);

// The size of the file at path (links followed), or of an open file now: nothing when the system
// cannot tell.
std::optional<uint64_t> FileSizeAt(const std::filesystem::path& path);
std::optional<uint64_t> FileSizeOf(int fd);

// True when path names a regular file (links followed); false when it is missing, a folder, a
// device or a FIFO. Nothing is opened.
bool RegularFileAt(const std::filesystem::path& path);

} // namespace veltrona::platform
