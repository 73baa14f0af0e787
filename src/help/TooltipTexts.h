// The fixed hover-help texts of the main window, in the order they are attached: each text with
// the IDs of the controls that share it. Lines are joined by a single carriage return.
#pragma once

#include <vector>

namespace veltrona {

struct TooltipGroup {
    std::vector<int> controlIds;
    const char* text; // UTF-8
};

const std::vector<TooltipGroup>& TooltipGroups();

// The tooltip of a menu item (the Option menu's check items explain themselves), or nullptr.
const char* MenuItemTooltipText(int commandId);

} // namespace veltrona
