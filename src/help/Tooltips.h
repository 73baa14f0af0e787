// Hover help for the controls of the main window: one tooltip service, a fixed text per control.
#pragma once

#include <QList>
#include <QString>

class QWidget;

namespace veltrona {

// Attaches the text as the hover help of the control with that decimal ID (its object name) in
// the parent window. The first call for a window only creates the window's tooltip service and
// attaches nothing; later calls with ID 0 do nothing. Attaching switches the tooltips on. An ID
// that names no control attaches nothing.
void AddTooltip(QWidget* parent, int controlId, const QString& text);

// Attaches the tooltip texts to the controls of the main window (found by their decimal IDs as
// object names). Runs once per window; a second call does nothing.
void AttachTooltips(QWidget* mainWindow);

// Switches all tooltips of the main window on or off. Before AttachTooltips it does nothing.
void SetTooltipsActive(QWidget* mainWindow, bool active);

// Whether the tooltips of the main window are switched on (false before AttachTooltips).
bool TooltipsActive(const QWidget* mainWindow);

// The hover-help text attached to a control of the main window, lines joined by a carriage
// return; empty when it has none.
QString TooltipText(const QWidget* control);

// The controls that have hover help, in the order they were attached.
QList<QWidget*> TooltipControls(const QWidget* mainWindow);

} // namespace veltrona
