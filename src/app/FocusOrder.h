// The order in which Tab moves the keyboard focus through the main window: top to bottom, left
// to right, one part of the window after the other.
#pragma once

#include <vector>

namespace veltrona {

// Control IDs in focus order. The preview player (1001) stands for its own controls.
const std::vector<int>& MainWindowFocusOrder();

} // namespace veltrona
