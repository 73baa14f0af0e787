// The program from start to end: program-wide values, the main window, the saved options, the
// tooltips, and the run of the window until it is closed.
#pragma once

class QApplication;
class QString;

namespace veltrona {

// moviePath: the movie named on the command line, loaded once the window shows; empty for none.
int RunPublisher(QApplication& app, const QString& moviePath);

} // namespace veltrona
