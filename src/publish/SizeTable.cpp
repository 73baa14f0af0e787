#include "SizeTable.h"

namespace veltrona {

PageSize SizeForWindowNumber(int n) {
    // Row 2 is 305 pixels wide although its list item says 300: the viewer item is that wide.
    static const PageSize table[] = {
        {"266", "200"},  {"305", "230"},  {"400", "300"},  {"480", "360"}, {"640", "480"},
        {"700", "300"},  {"800", "600"},  {"320", "480"},  {"480", "800"}, {"800", "480"},
        {"768", "1024"}, {"1000", "600"}, {"1200", "720"},
    };
    if (n < 1 || n > 13)
        return {};
    return table[n - 1];
}

} // namespace veltrona
