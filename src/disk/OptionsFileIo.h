// The options file on disk, for the desktop program and the command-line publisher alike.
#pragma once

#include "options/OptionSet.h"
#include "platform/Files.h"

#include <QString>
#include <optional>

namespace veltrona {

// Far above any real options file (about 1 KB); a bigger file is not an options file.
inline constexpr qint64 OptionsFileLimit = qint64(1) << 20;

struct OptionsFileRead {
    std::optional<OptionSet> options;         // the options read, when the file was read
    std::optional<platform::FileError> error; // why a file that is there was not read
};

// The options after reading the file at path onto current. Neither options nor an error when
// there is no file. Only a regular file of at most OptionsFileLimit bytes is read; anything else
// (a FIFO, a device, a folder, a huge file) is refused with the reason, and current stays as it
// is. Empty folders in the file become currentFolder.
OptionsFileRead ReadOptionsFile(const QString& path, const OptionSet& current,
                                const QString& currentFolder);

// Writes the options file for these options through a staged file that replaces the old one (or
// a link at its name, never what the link leads to) only when it was written whole, making its
// folder first when it is missing. Writes nothing
// while no movie is loaded. Returns why the file could not be written, nothing otherwise.
std::optional<platform::FileError> WriteOptionsFile(const QString& path, const OptionSet& options);

// The messages: the file that was not read, so the start values are used; the file that could
// not be saved. Both say why.
QString OptionsNotReadText(const platform::FileError& error);
QString OptionsNotSavedText(const platform::FileError& error);

} // namespace veltrona
