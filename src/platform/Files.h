// Whole-file writing that never leaves a half-written file behind: the new bytes go to a
// temporary file beside the target, which is renamed over it only when everything was written.
#pragma once

#include <QByteArray>
#include <QString>
#include <optional>
#include <string>

namespace veltrona::platform {

struct FileError {
    QString path;   // the file concerned
    QString reason; // what went wrong, in words for the user
};

// Writes bytes to path through a temporary file in the same folder and renames it into place.
// On failure the old file (if any) is untouched and no temporary file is left.
std::optional<FileError> WriteFileAtomically(const QString& path, const QByteArray& bytes);
std::optional<FileError> WriteFileAtomically(const QString& path, const std::string& bytes);

// Reads a whole file; nothing when it does not exist or cannot be read.
std::optional<QByteArray> ReadWholeFile(const QString& path);

} // namespace veltrona::platform
