// The three numbered check-box groups of which exactly one box is on.
#pragma once

#include "OptionSet.h"

namespace veltrona {

enum class ExclusiveGroup { FlashPlayer, Optimize, HtmlQuality };

struct GroupShape {
    int count; // boxes
};

GroupShape ShapeOf(ExclusiveGroup group);

// The group's position in an option set (0 = none on).
int& GroupPosition(OptionSet& o, ExclusiveGroup group);
int GroupPosition(const OptionSet& o, ExclusiveGroup group);

// Clears every box of the group, then turns on box n (counted from 1). An n outside the group
// leaves every box clear; nothing outside the group changes.
void SelectExclusive(OptionSet& o, ExclusiveGroup group, int n);

} // namespace veltrona
