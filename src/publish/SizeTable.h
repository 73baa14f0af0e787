// The viewer window sizes that the page writes for each window-size number 1..13.
#pragma once

#include <string>

namespace veltrona {

struct PageSize {
    std::string width; // empty for a number outside 1..13
    std::string height;
};

PageSize SizeForWindowNumber(int n);

} // namespace veltrona
