/*
 * Reads entry n-1 of the window-size table as text; a number outside 1..WindowSizeCount gives
 * empty texts.
 */
#include "SizeTable.h"

#include "options/WindowSizes.h"

namespace veltrona {

PageSize SizeForWindowNumber(int n) {
    if (n < 1 || n > WindowSizeCount)
        return {};
    const WindowSize& size = WindowSizes()[static_cast<std::size_t>(n - 1)];
    return {std::to_string(size.width), std::to_string(size.height)};
}

} // namespace veltrona
