// The menu bar of the main window and its accelerator keys.
#pragma once

#include <QKeySequence>
#include <vector>

namespace veltrona {

struct MenuItemSpec {
    const char* text;     // nullptr: a separator
    const char* shortcut; // shown after a tab; nullptr: none
    int commandId;
};

struct MenuSpec {
    const char* caption;
    std::vector<MenuItemSpec> items;
};

const std::vector<MenuSpec>& MainMenus();

struct AcceleratorSpec {
    QKeySequence key;
    int commandId;
};

// In the order they are installed. Alt+F4 is the window system's own close key.
const std::vector<AcceleratorSpec>& MainAccelerators();

} // namespace veltrona
