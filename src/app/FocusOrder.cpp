#include "FocusOrder.h"

namespace veltrona {

const std::vector<int>& MainWindowFocusOrder() {
    static const std::vector<int> order = {
        // The command buttons under the movie path, left to right.
        100, 104, 101, 134, 155, 102, 108,
        // The options column, top to bottom; a field or button right of a control follows it.
        112, 110, 111, 116, 118, 142, 140, 160, 126, 121, 137, 179, 181, 182, 129, 131, 157, 147,
        184, 149,
        // The preview beside the options column.
        1001,
        // The compile mode column, top to bottom.
        162, 163, 164, 165, 171, 172, 173, 175, 176, 177, 178};
    return order;
}

} // namespace veltrona
