/*
 * Paints a flat push button the normal Qt way, then adds a dotted focus frame in the button's text
 * colour while it has keyboard focus.
 */
#include "FlatButton.h"

#include "FocusMark.h"

#include <QPainter>

namespace veltrona {

FlatButton::FlatButton(const QString& text, QWidget* parent) : QPushButton(text, parent) {
    setFlat(true);
    setAutoFillBackground(true);
}

void FlatButton::paintEvent(QPaintEvent* event) {
    QPushButton::paintEvent(event);
    if (!hasFocus())
        return;
    QPainter painter(this);
    // The frame is inset by 2 at the top left and 3 at the bottom right.
    DrawFocusMark(painter, rect().adjusted(2, 2, -3, -3), palette().color(QPalette::ButtonText));
}

} // namespace veltrona
