// Commands that change the options shown in the main window: "Options by default", the tooltip
// switch and the clicks on the boxes of the three exclusive groups.
#pragma once

#include "ControlsTable.h"

namespace veltrona {

class MainWindow;

// Puts the default options into the controls: what the option table resets goes back to its start
// value, the rest stays; the preview keeps playing; the options file is not written.
void ResetOptionsToDefault(MainWindow& window);

// The tooltip switch: 0 becomes 1 (on), any other value 0 (off). Only 1 counts as on, so a
// stored 2 shows no tooltips, its first switch gives 0 (still off) and the second 1. The check
// mark of the menu item follows.
void ToggleTooltipHelp(MainWindow& window);

// Turns the box on and every other box of its group off. Boxes outside the group are not touched.
void SelectExclusiveBox(MainWindow& window, const GroupBox& box);

} // namespace veltrona
