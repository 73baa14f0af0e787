/*
 * Each command reads the window's option set, changes it and writes the whole set back.
 */
#include "OptionCommands.h"

#include "MainWindow.h"

namespace veltrona {

void ResetOptionsToDefault(MainWindow& window) {
    window.writeOptions(OptionsByDefault(window.readOptions()));
}

void ToggleTooltipHelp(MainWindow& window) {
    OptionSet options = window.readOptions();
    options.tooltipHelp =
        options.tooltipHelp == TooltipState::On ? TooltipState::Off : TooltipState::On;
    window.writeOptions(options);
}

void SelectExclusiveBox(MainWindow& window, const GroupBox& box) {
    OptionSet options = window.readOptions();
    // box.option points to the group's one field in OptionSet, so storing this box's position
    // there is what selects it.
    options.*box.option = box.position;
    window.writeOptions(options);
}

} // namespace veltrona
