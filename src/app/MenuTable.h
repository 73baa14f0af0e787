// The menu bar of the main window and its accelerator keys.
#pragma once

#include <QKeySequence>
#include <vector>

namespace veltrona {

struct MenuItemRow {
    const char* text;     // nullptr: a separator
    const char* shortcut; // shown after a tab; nullptr: none
    int commandId;
};

struct MenuRow {
    const char* caption;
    std::vector<MenuItemRow> items;
};

const std::vector<MenuRow>& MainMenus();

struct AcceleratorRow {
    QKeySequence key;
    int commandId;
};

// In the order they are installed. Alt+F4 is the window system's own close key.
const std::vector<AcceleratorRow>& MainAccelerators();

} // namespace veltrona
