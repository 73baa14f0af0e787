// The program from start to end: program-wide values, the main window, the saved options, the
// tooltips, and the run of the window until it is closed.
#pragma once

class QApplication;

namespace veltrona {

int RunPublisher(QApplication& app);

} // namespace veltrona
