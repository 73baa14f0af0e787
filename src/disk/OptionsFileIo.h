// The options file on disk, for the desktop program and the command-line publisher alike.
#pragma once

#include "options/OptionSet.h"
#include "platform/Files.h"

#include <QString>
#include <optional>

namespace veltrona {

// Far above any real options file (about 1 KB); a bigger file is not an options file.
inline constexpr qint64 OptionsFileLimit = qint64(1) << 20;

// The options after reading the file at path onto current; nothing when there is no file, a
// failure saying why when a file that is there was not read. Only a regular file of at most
// OptionsFileLimit bytes is read; anything else (a FIFO, a device, a folder, a huge file) is
// refused with the reason, and current stays as it is. Empty folders in the file become
// currentFolder.
Outcome<std::optional<OptionSet>> ReadOptionsFile(const QString& path, const OptionSet& current,
                                                  const QString& currentFolder);

// Writes the options file for these options through a staged file that replaces the old one (or
// a link at its name, never what the link leads to) only when it was written whole, making its
// folder first when it is missing. Writes nothing
// while no movie is loaded.
Done WriteOptionsFile(const QString& path, const OptionSet& options);

// The messages: the file that was not read, so the start values are used; the file that could
// not be saved. Both say why.
QString OptionsNotReadText(const Failure& failure);
QString OptionsNotSavedText(const Failure& failure);

} // namespace veltrona
