#include "OptionCommands.h"

#include "MainWindow.h"

#include <QAbstractButton>

namespace veltrona {

void ResetOptionsToDefault(MainWindow& window) {
    window.writeOptions(OptionsByDefault(window.readOptions()));
}

void ToggleTooltipHelp(MainWindow& window) {
    OptionSet options = window.readOptions();
    options.tooltipHelp = options.tooltipHelp == 1 ? 0 : 1;
    window.writeOptions(options);
}

void SelectExclusiveBoxes(MainWindow& window, ExclusiveGroup group, int n) {
    const GroupShape shape = ShapeOf(group);
    for (int k = 1; k <= shape.count; ++k) {
        if (auto* box = qobject_cast<QAbstractButton*>(window.control(shape.firstId + k - 1)))
            box->setChecked(k == n);
    }
}

} // namespace veltrona
