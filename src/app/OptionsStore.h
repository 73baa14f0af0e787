// Reading and writing the options file of the main window.
#pragma once

#include "disk/OptionsFileIo.h"

namespace veltrona {

class MainWindow;

// Reads the options file at path (by default the window's own) into the window's controls, then
// redraws the window. A missing file changes nothing; a file that is there but cannot be read as
// an options file (a FIFO, a device, a huge file, unreadable) changes nothing and is reported in
// a message box.
void LoadOptions(MainWindow& window);
void LoadOptions(MainWindow& window, const QString& path);

// Writes the window's options file from its controls; writes nothing while no movie is loaded,
// and a failed write leaves the old file as it was. The first failure of a run tells the user
// why in a message box; later ones are not repeated.
void SaveOptions(MainWindow& window);

} // namespace veltrona
