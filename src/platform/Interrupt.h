// Waiting in the event loop until the user stops the program from the terminal.
#pragma once

namespace veltrona::platform {

// Runs the event loop until SIGINT (Ctrl+C), SIGTERM or SIGHUP arrives, then returns; the
// signals' earlier handling is restored. Needs a QCoreApplication.
void RunUntilInterrupted();

} // namespace veltrona::platform
