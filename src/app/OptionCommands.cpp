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

void SelectExclusiveBoxes(MainWindow& window, ExclusiveGroup group, int n) {
    OptionSet options = window.readOptions();
    SelectExclusive(options, group, n);
    window.writeOptions(options);
}

} // namespace veltrona
