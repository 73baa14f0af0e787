// The viewer window sizes by window-size number 1..WindowSizeCount: the stage size of the viewer
// item and of the published page, and how the window-size list names the size. One table
// (WindowSizes.txt) serves the window-size list, the page writer and the build of the viewer
// items.
#pragma once

#include "options/WindowSizeTable.h"

namespace veltrona {

// Row n - 1 is window size n.
const std::array<WindowSize, WindowSizeCount>& WindowSizes();

} // namespace veltrona
