// Hover help for the controls of the main window: one tooltip service, a fixed text per control.
#pragma once

class QWidget;

namespace veltrona {

// Attaches the tooltip texts to the controls of the main window (found by their decimal IDs as
// object names). Runs once per window; a second call does nothing.
void AttachTooltips(QWidget* mainWindow);

// Switches all tooltips of the main window on or off. Before AttachTooltips it does nothing.
void SetTooltipsActive(QWidget* mainWindow, bool active);

} // namespace veltrona
