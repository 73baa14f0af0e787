#include "StagedFile.h"

#include "TemporaryNames.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <functional>
#include <sys/stat.h>
#include <unistd.h>

namespace veltrona::platform {

namespace {

// What failed with errno error, for the file at path.
Failure Fault(int error, const std::filesystem::path& path) {
    return Failure::Error(std::strerror(error), path.string());
}

// Makes an entry under a short hidden name in the folder that did not exist yet (short so that
// a target name near the length limit still works), put in made.
Done MakeHidden(const std::filesystem::path& folder,
                const std::function<int(const std::filesystem::path&)>& make,
                std::filesystem::path& made) {
    const FreshName fresh = MakeUnderFreshName(
        FileTemporary, -1, [&](const char* name) { return make(folder / name); });
    if (fresh.error == EEXIST)
        return Failure::Error("no free temporary name", folder.string());
    if (fresh.error != 0)
        return Fault(fresh.error, folder);
    made = folder / fresh.name;
    return {};
}

std::filesystem::path FolderOf(const std::filesystem::path& target) {
    return target.has_parent_path() ? target.parent_path() : std::filesystem::path(".");
}

} // namespace

std::filesystem::path StagingFolderOf(const std::filesystem::path& target) {
    if (target.string().rfind("/proc/self/fd/", 0) != 0)
        return FolderOf(target);
    // The link names the file, an anonymous one as "<folder>/#<number> (deleted)".
    std::string link(4096, '\0');
    const ssize_t n = ::readlink(target.c_str(), link.data(), link.size());
    if (n <= 0 || size_t(n) >= link.size() || link[0] != '/')
        return FolderOf(target);
    link.resize(size_t(n));
    return std::filesystem::path(link).parent_path();
}

StagedFile::StagedFile(std::filesystem::path target) : m_target(std::move(target)) {
    // A file a staged folder made for this writer (StagedFolder::addMade) is already anonymous
    // and is put in place by the folder: it is written where it is.
    if (m_target.string().rfind("/proc/self/fd/", 0) == 0) {
        m_fd.reset(::open(m_target.c_str(), O_WRONLY | O_TRUNC | O_CLOEXEC));
        if (!m_fd)
            m_opened = Fault(errno, m_target);
        m_inPlace = true;
        return;
    }
    const std::filesystem::path folder = FolderOf(m_target);
    // Readable like any other file of the web folder, as the umask allows.
    constexpr mode_t Mode = 0666;
    m_fd.reset(::open(folder.c_str(), O_TMPFILE | O_RDWR | O_CLOEXEC, Mode));
    if (m_fd)
        return;
    if (errno != EOPNOTSUPP && errno != EISDIR && errno != EINVAL) {
        m_opened = Fault(errno, m_target);
        return;
    }
    m_opened = MakeHidden(
        folder,
        [&](const std::filesystem::path& name) {
            m_fd.reset(::open(name.c_str(), O_CREAT | O_EXCL | O_RDWR | O_CLOEXEC, Mode));
            return m_fd ? 0 : errno;
        },
        m_named);
}

std::string StagedFile::samePath() const {
    return "/proc/self/fd/" + std::to_string(m_fd.get());
}

StagedFile::~StagedFile() {
    m_fd.reset();
    if (!m_named.empty())
        ::unlink(m_named.c_str());
}

Done StagedFile::commit() {
    if (!m_fd)
        return m_opened;
    if (m_inPlace) {
        if (m_fd.close() != 0)
            return Fault(errno, m_target);
        return {};
    }
    // Like the movie copy and every other file of a publish, the file goes to the disk with the
    // kernel's write-back: waiting for the disk here would make the rendition of a big movie
    // take several times as long as copying it.
    const std::filesystem::path folder = FolderOf(m_target);
    if (m_named.empty()) {
        // Give the anonymous file a hidden name, then move it over the target in one step.
        const std::string self = "/proc/self/fd/" + std::to_string(m_fd.get());
        const Done named = MakeHidden(
            folder,
            [&](const std::filesystem::path& name) {
                return ::linkat(AT_FDCWD, self.c_str(), AT_FDCWD, name.c_str(),
                                AT_SYMLINK_FOLLOW) == 0
                           ? 0
                           : errno;
            },
            m_named);
        if (!named)
            return named;
    }
    const int closed = m_fd.close();
    if (closed != 0 || ::rename(m_named.c_str(), m_target.c_str()) != 0)
        return Fault(errno, m_target); // the destructor removes the temporary name
    m_named.clear();
    return {};
}

} // namespace veltrona::platform
