// Reading and writing the options file of the main window.
#pragma once

namespace veltrona {

class MainWindow;

// Reads the options file into the controls; a missing or unreadable file changes nothing.
void LoadOptions(MainWindow& window);

// Writes the options file from the controls; writes nothing while no movie is loaded.
void SaveOptions(const MainWindow& window);

} // namespace veltrona
