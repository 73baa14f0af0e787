// Reading and writing the options file of the main window.
#pragma once

#include "disk/OptionsFileIo.h"

namespace veltrona {

class MainWindow;

// Reads the window's options file into its controls, then redraws the window; a missing or
// unreadable file changes nothing.
void LoadOptions(MainWindow& window);

// Writes the window's options file from its controls; writes nothing while no movie is loaded,
// and a failed write leaves the old file as it was. Reports nothing either way.
void SaveOptions(const MainWindow& window);

} // namespace veltrona
