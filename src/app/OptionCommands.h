// Commands that change the options shown in the main window: "Options by default", the tooltip
// switch and the clicks on the boxes of the three exclusive groups.
#pragma once

#include "options/ExclusiveGroup.h"

namespace veltrona {

class MainWindow;

// Puts the default options into the controls. The custom page size with its two fields, the
// manual vertical limit, the tooltip switch, ZoomMax and both folders stay; the preview keeps
// playing; the options file is not written.
void ResetOptionsToDefault(MainWindow& window);

// The tooltip switch: 0 becomes 1 (on), any other value 0 (off). Only 1 counts as on, so a
// stored 2 shows no tooltips, its first switch gives 0 (still off) and the second 1. The check
// mark of the menu item follows.
void ToggleTooltipHelp(MainWindow& window);

// Turns box n of the group on and every other box of it off; an n outside the group leaves
// every box of the group off. Boxes outside the group are not touched.
void SelectExclusiveBoxes(MainWindow& window, ExclusiveGroup group, int n);

} // namespace veltrona
