// The menu bar of the main window and its accelerator keys.
#pragma once

#include "options/OptionSet.h"

#include <QKeySequence>
#include <vector>

namespace veltrona {

struct MenuItemRow {
    const char* text;     // nullptr: a separator
    const char* shortcut; // shown after a tab; nullptr: none
    int commandId;
    // A check item whose mark is an option's value (a click toggles it).
    bool OptionSet::*option = nullptr;
};

struct MenuRow {
    const char* caption;
    std::vector<MenuItemRow> items;
};

const std::vector<MenuRow>& MainMenus();

struct AcceleratorRow {
    QKeySequence key;
    int commandId;
    // A check item whose mark is an option's value (a click toggles it).
    bool OptionSet::*option = nullptr;
};

// In the order they are installed. Alt+F4 is the window system's own close key.
const std::vector<AcceleratorRow>& MainAccelerators();

} // namespace veltrona
