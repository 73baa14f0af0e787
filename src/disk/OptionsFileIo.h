// The options file on disk, for the desktop program and the command-line publisher alike.
#pragma once

#include "options/OptionSet.h"

#include <QString>
#include <optional>

namespace veltrona {

// The options after reading the file at path onto current; nothing when the file is missing or
// cannot be read. Empty folders in the file become currentFolder.
std::optional<OptionSet> ReadOptionsFile(const QString& path, const OptionSet& current,
                                         const QString& currentFolder);

// Writes the options file for these options through a temporary file that replaces the old one
// only when it was written whole. Writes nothing while no movie is loaded. True when written.
bool WriteOptionsFile(const QString& path, const OptionSet& options);

} // namespace veltrona
