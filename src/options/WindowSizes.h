// The viewer window sizes by window-size number 1..13: the stage size of the viewer item and of
// the published page, and how the window-size list names the size. This one table serves the
// window-size list, the page writer and the build of the viewer items.
#pragma once

#include <array>

namespace veltrona {

struct WindowSize {
    int width; // stage width of the viewer item and the page, pixels
    int height;
    int listedWidth;    // the width the list item shows
    const char* family; // "Small", "Standard" ...
};

constexpr int WindowSizeCount = 13;

// Row n - 1 is window size n.
const std::array<WindowSize, WindowSizeCount>& WindowSizes();

} // namespace veltrona
