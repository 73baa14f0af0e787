// viewswitch in command-line mode, for batch use:
//   viewswitch --page PAGE
// makes the HTML5 page and the selector page for a published page, as "Make HTML5 page" does in
// the window.
#pragma once

#include <QString>
#include <QStringList>

class QTextStream;

namespace veltrona::html5 {

// Exit codes: 0 made, 1 it did not succeed, 2 the command line was wrong.
enum ViewSwitchExit { ViewSwitchExitOk = 0, ViewSwitchExitFailed = 1, ViewSwitchExitUsage = 2 };

// True when the arguments (program name first) ask for the command-line mode: --page or --help.
bool WantsCommandLine(const QStringList& arguments);

// Runs the command-line mode. What was found and the result go to out, problems to err.
int RunViewSwitchCommand(const QStringList& arguments, QTextStream& out, QTextStream& err);

} // namespace veltrona::html5
