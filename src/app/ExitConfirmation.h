// The questions asked before the program ends, by every way of closing the main window.
#pragma once

namespace veltrona {

class MainWindow;

// Asks "Are you sure?" (caption "Exit IDE", OK and Cancel, exclamation icon) over the window.
// On OK the options file is written and the result is true; on Cancel nothing changes.
bool ConfirmExit(MainWindow& window);

// Asked when the window is closed while a publish is writing its files: "Cancel the publish?"
// (caption "Publishing", OK and Cancel, exclamation icon). True on OK.
bool ConfirmCancelPublish(MainWindow& window);

} // namespace veltrona
