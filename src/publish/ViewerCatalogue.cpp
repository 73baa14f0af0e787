/*
 * Names a viewer resource: target 3 with size 12 gives viewer312.
 */
#include "ViewerCatalogue.h"

namespace veltrona {

std::string ViewerItemName(int target, int sizeNumber) {
    return "viewer" + std::to_string(100 * target + sizeNumber);
}

} // namespace veltrona
