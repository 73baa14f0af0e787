#include "StagedFile.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <random>
#include <sys/stat.h>
#include <unistd.h>

namespace veltrona::platform {

namespace {

std::string Reason(int error) {
    return std::strerror(error);
}

// A short hidden name in the folder that does not exist yet; short so that a target name near
// the length limit still works.
std::filesystem::path FreshName(const std::filesystem::path& folder) {
    static std::mt19937 random{std::random_device{}()};
    static constexpr char Letters[] = "abcdefghijklmnopqrstuvwxyz0123456789";
    std::string name = ".vpart-";
    for (int i = 0; i < 10; ++i)
        name += Letters[random() % (sizeof Letters - 1)];
    return folder / name;
}

std::filesystem::path FolderOf(const std::filesystem::path& target) {
    return target.has_parent_path() ? target.parent_path() : std::filesystem::path(".");
}

} // namespace

StagedFile::StagedFile(std::filesystem::path target) : m_target(std::move(target)) {
    // A file a staged folder made for this writer (StagedFolder::addMade) is already anonymous
    // and is put in place by the folder: it is written where it is.
    if (m_target.string().rfind("/proc/self/fd/", 0) == 0) {
        m_fd.reset(::open(m_target.c_str(), O_WRONLY | O_TRUNC | O_CLOEXEC));
        if (!m_fd)
            m_failure = Reason(errno);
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
        m_failure = Reason(errno);
        return;
    }
    for (int attempt = 0; attempt < 20 && !m_fd; ++attempt) {
        m_named = FreshName(folder);
        m_fd.reset(::open(m_named.c_str(), O_CREAT | O_EXCL | O_RDWR | O_CLOEXEC, Mode));
        if (!m_fd && errno != EEXIST) {
            m_failure = Reason(errno);
            m_named.clear();
            return;
        }
    }
    if (!m_fd) {
        m_failure = "no free temporary name";
        m_named.clear();
    }
}

StagedFile::~StagedFile() {
    m_fd.reset();
    if (!m_named.empty())
        ::unlink(m_named.c_str());
}

std::string StagedFile::commit() {
    if (!m_fd)
        return m_failure;
    if (m_inPlace) {
        const int closed = m_fd.close();
        return closed == 0 ? std::string() : Reason(errno);
    }
    // Like the movie copy and every other file of a publish, the file goes to the disk with the
    // kernel's write-back: waiting for the disk here would make the rendition of a big movie
    // take several times as long as copying it.
    const std::filesystem::path folder = FolderOf(m_target);
    if (m_named.empty()) {
        // Give the anonymous file a hidden name, then move it over the target in one step.
        const std::string self = "/proc/self/fd/" + std::to_string(m_fd.get());
        for (int attempt = 0; attempt < 20 && m_named.empty(); ++attempt) {
            const std::filesystem::path name = FreshName(folder);
            if (::linkat(AT_FDCWD, self.c_str(), AT_FDCWD, name.c_str(), AT_SYMLINK_FOLLOW) == 0)
                m_named = name;
            else if (errno != EEXIST)
                return Reason(errno);
        }
        if (m_named.empty())
            return "no free temporary name";
    }
    const int closed = m_fd.close();
    if (closed != 0 || ::rename(m_named.c_str(), m_target.c_str()) != 0)
        return Reason(errno); // the destructor removes the temporary name
    m_named.clear();
    return {};
}

} // namespace veltrona::platform
