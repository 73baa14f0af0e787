// A new file that appears under its final name only when complete. It is written as an
// anonymous file in the target's folder (nothing is left if the process dies) and linked into
// place by commit(); where the file system has no anonymous files, it is a hidden temporary
// name that the destructor removes unless committed. A target /proc/self/fd/N (a file a staged
// folder made for this writer, see StagedFolder::addMade) is written in place.
#pragma once

#include "OwnedFd.h"
#include "outcome/Outcome.h"

#include <filesystem>
#include <string>

namespace veltrona::platform {

// The folder a staged file for target is made in: the target's own folder, and for a target
// /proc/self/fd/N the folder that file was made in (for a scratch file beside it).
std::filesystem::path StagingFolderOf(const std::filesystem::path& target);

class StagedFile {
public:
    explicit StagedFile(std::filesystem::path target);
    ~StagedFile();
    StagedFile(const StagedFile&) = delete;
    StagedFile& operator=(const StagedFile&) = delete;

    // The descriptor to write to; -1 when the file could not be made (opened() says why).
    int fd() const { return m_fd.get(); }
    const Done& opened() const { return m_opened; }
    // A path that opens this very file again while this object lives, also when it is anonymous
    // (for a reader that takes a path, as the conversion does with a file it writes for itself).
    std::string samePath() const;

    // Puts the written file in place of the target, replacing an older one whole. When it fails,
    // nothing changed.
    Done commit();

private:
    std::filesystem::path m_target;
    std::filesystem::path m_named; // the hidden temporary name, when not anonymous
    OwnedFd m_fd;
    Done m_opened;
    bool m_inPlace = false;
};

} // namespace veltrona::platform
