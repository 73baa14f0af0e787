// Copying big files (movies of several gigabytes) into place without ever leaving a partial
// target: the bytes go to a temporary file beside the target, through the kernel's copy path
// where it has one, and the temporary file is renamed over the target only when complete.
#pragma once

#include "Files.h"

#include <QString>
#include <QtGlobal>
#include <functional>
#include <optional>

namespace veltrona::platform {

// Told how many bytes of how many are copied; returns false to cancel the copy.
using CopyProgress = std::function<bool(qint64 copied, qint64 total)>;

// Copies source to target, replacing a file of that name. Memory use does not depend on the
// file's size. On failure or cancel the old target (if any) is untouched and no temporary file
// is left. The target gets the source's permission bits as the umask allows, like cp.
std::optional<FileError> CopyFileAtomically(const QString& source, const QString& target,
                                            const CopyProgress& progress = {});

// True when both paths name the same existing file (same device and inode).
bool IsSameFile(const QString& a, const QString& b);

} // namespace veltrona::platform
