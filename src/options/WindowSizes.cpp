/*
 * Hands out the shared window-size table itself, without copying it.
 */
#include "WindowSizes.h"

namespace veltrona {

const std::array<WindowSize, WindowSizeCount>& WindowSizes() {
    return WindowSizeRows;
}

} // namespace veltrona
