#include "WindowSizes.h"

namespace veltrona {

const std::array<WindowSize, WindowSizeCount>& WindowSizes() {
    // The build reads the stage sizes (the first two numbers of each row) from here to compile
    // the viewer items: keep one row per line, as "{width, height, listed width, family}".
    // clang-format off
    static constexpr std::array<WindowSize, WindowSizeCount> sizes = {{
        {266, 200, 266, "Small"},
        {305, 230, 300, "Small"}, // the list item says 300: the viewer item is 305 wide
        {400, 300, 400, "Standard"},
        {480, 360, 480, "Standard"},
        {640, 480, 640, "Standard"},
        {700, 300, 700, "Wide"},
        {800, 600, 800, "Wide"},
        {320, 480, 320, "Mobile"},
        {480, 800, 480, "Mobile"},
        {800, 480, 800, "Mobile"},
        {768, 1024, 768, "Mobile"},
        {1000, 600, 1000, "Net"},
        {1200, 720, 1200, "Net"},
    }};
    // clang-format on
    return sizes;
}

} // namespace veltrona
