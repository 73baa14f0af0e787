// The program from start to end: program-wide values, the main window, the saved options, the
// tooltips, and the run of the window until it is closed.
#pragma once

#include "platform/ProgramPaths.h"

#include <QString>
#include <memory>

class QApplication;

namespace veltrona {

class MainWindow;

// The main window as start-up leaves it, ready to be shown: every control at its start value
// with both folders at currentFolder, the options read from options.readPath into the controls
// and saved to options.savePath from then on, the tooltips
// attached and switched on or off by TooltipHelp (and following its later changes), the
// commands handled, the colour dialogs' custom colours black, the link cursor and the icon set.
// The program and the tests start the
// window through this one function.
std::unique_ptr<MainWindow> StartMainWindow(const platform::OptionsFileLocation& options,
                                            const QString& currentFolder);

// Starts the main window with the options where the program keeps them (OptionsLocation) and
// runs it until it closes.
// moviePath: the movie named on the command line, loaded once the window shows; empty for none.
int RunPublisher(QApplication& app, const QString& moviePath);

} // namespace veltrona
