// The viewer window size that the page writes for a window-size number 1..13, as text.
#pragma once

#include <string>

namespace veltrona {

struct PageSize {
    std::string width; // empty for a number outside 1..13
    std::string height;
};

PageSize SizeForWindowNumber(int n);

} // namespace veltrona
