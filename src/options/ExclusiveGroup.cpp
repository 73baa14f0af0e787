/*
 * Maps each exclusive group to its box count, and to the OptionSet field that holds the number of
 * the box that is on.
 */
#include "ExclusiveGroup.h"

#include "WindowSizes.h"

namespace veltrona {

GroupShape ShapeOf(ExclusiveGroup group) {
    switch (group) {
    case ExclusiveGroup::FlashPlayer:
        return {PlayerTargetCount}; // a box per player target of the viewer items
    case ExclusiveGroup::Optimize:
        return {3};
    case ExclusiveGroup::HtmlQuality:
        return {4};
    }
    return {0};
}

int& GroupPosition(OptionSet& o, ExclusiveGroup group) {
    switch (group) {
    case ExclusiveGroup::FlashPlayer:
        return o.flashPlayer;
    case ExclusiveGroup::Optimize:
        return o.optimize;
    case ExclusiveGroup::HtmlQuality:
        break;
    }
    // HtmlQuality, and any value outside the enumeration, lands on htmlQuality.
    return o.htmlQuality;
}

int GroupPosition(const OptionSet& o, ExclusiveGroup group) {
    // The const_cast only reuses the mapping for reading; the value is returned by copy.
    return GroupPosition(const_cast<OptionSet&>(o), group);
}

void SelectExclusive(OptionSet& o, ExclusiveGroup group, int n) {
    const GroupShape shape = ShapeOf(group);
    // For Optimize, n = 2 stores 2, while n = 4 or n = 0 stores 0.
    GroupPosition(o, group) = (n >= 1 && n <= shape.count) ? n : 0;
}

} // namespace veltrona
