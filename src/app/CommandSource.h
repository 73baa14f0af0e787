// Where a command of the main window comes from. The command handler acts on clicks, keys and
// list choices, and ignores every other notice a control may send.
#pragma once

namespace veltrona {

enum class CommandSource {
    Click,        // a menu item, button or check box, or a label that reports clicks
    KeyOrChoice,  // an accelerator key, or a choice in a drop-down list
    Notification, // any other notice of a control (a list opening, a field changing): ignored
};

} // namespace veltrona
