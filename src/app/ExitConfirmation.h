// The question asked before the program ends, by every way of closing the main window.
#pragma once

namespace veltrona {

class MainWindow;

// Asks "Are you sure?" (caption "Exit IDE", OK and Cancel, exclamation icon) over the window.
// On OK the options file is written and the result is true; on Cancel nothing changes.
bool ConfirmExit(MainWindow& window);

} // namespace veltrona
