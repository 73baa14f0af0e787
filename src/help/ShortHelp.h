// The short help window: the steps of using the program, a line on each common option and the
// list of output files.
#pragma once

class QWidget;

namespace veltrona {

// Shows the help window modally over the main window; returns when it is closed.
void ShowShortHelp(QWidget* mainWindow);

} // namespace veltrona
