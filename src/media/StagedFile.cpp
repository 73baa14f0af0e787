#include "StagedFile.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <random>
#include <sys/stat.h>
#include <unistd.h>

namespace veltrona::media {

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

StagedFile::StagedFile(std::filesystem::path target) : target_(std::move(target)) {
    const std::filesystem::path folder = FolderOf(target_);
    // Readable like any other file of the web folder, as the umask allows.
    constexpr mode_t Mode = 0666;
    fd_ = ::open(folder.c_str(), O_TMPFILE | O_RDWR | O_CLOEXEC, Mode);
    if (fd_ >= 0)
        return;
    if (errno != EOPNOTSUPP && errno != EISDIR && errno != EINVAL) {
        failure_ = Reason(errno);
        return;
    }
    for (int attempt = 0; attempt < 20 && fd_ < 0; ++attempt) {
        named_ = FreshName(folder);
        fd_ = ::open(named_.c_str(), O_CREAT | O_EXCL | O_RDWR | O_CLOEXEC, Mode);
        if (fd_ < 0 && errno != EEXIST) {
            failure_ = Reason(errno);
            named_.clear();
            return;
        }
    }
    if (fd_ < 0) {
        failure_ = "no free temporary name";
        named_.clear();
    }
}

StagedFile::~StagedFile() {
    if (fd_ >= 0)
        ::close(fd_);
    if (!named_.empty())
        ::unlink(named_.c_str());
}

std::string StagedFile::commit() {
    if (fd_ < 0)
        return failure_;
    // Like the movie copy and every other file of a publish, the file goes to the disk with the
    // kernel's write-back: waiting for the disk here would make the rendition of a big movie
    // take several times as long as copying it.
    const std::filesystem::path folder = FolderOf(target_);
    if (named_.empty()) {
        // Give the anonymous file a hidden name, then move it over the target in one step.
        const std::string self = "/proc/self/fd/" + std::to_string(fd_);
        for (int attempt = 0; attempt < 20 && named_.empty(); ++attempt) {
            const std::filesystem::path name = FreshName(folder);
            if (::linkat(AT_FDCWD, self.c_str(), AT_FDCWD, name.c_str(), AT_SYMLINK_FOLLOW) == 0)
                named_ = name;
            else if (errno != EEXIST)
                return Reason(errno);
        }
        if (named_.empty())
            return "no free temporary name";
    }
    const int closed = ::close(fd_);
    fd_ = -1;
    if (closed != 0 || ::rename(named_.c_str(), target_.c_str()) != 0)
        return Reason(errno); // the destructor removes the temporary name
    named_.clear();
    return {};
}

} // namespace veltrona::media
