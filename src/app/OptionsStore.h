// Reading and writing the options file of the main window.
#pragma once

#include "options/OptionSet.h"

#include <QString>
#include <optional>

namespace veltrona {

class MainWindow;

// The options after reading the file at path onto current; nothing when the file is missing or
// cannot be read. Empty folders in the file become currentFolder.
std::optional<OptionSet> ReadOptionsFile(const QString& path, const OptionSet& current,
                                         const QString& currentFolder);

// Writes the options file for these options through a temporary file that replaces the old one
// only when it was written whole. Writes nothing while no movie is loaded. True when written.
bool WriteOptionsFile(const QString& path, const OptionSet& options);

// Reads the window's options file into its controls, then redraws the window; a missing or
// unreadable file changes nothing.
void LoadOptions(MainWindow& window);

// Writes the window's options file from its controls; writes nothing while no movie is loaded,
// and a failed write leaves the old file as it was. Reports nothing either way.
void SaveOptions(const MainWindow& window);

} // namespace veltrona
