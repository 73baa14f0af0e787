#include "SunkenField.h"

#include "ButtonFace.h"

#include <QPainter>

namespace veltrona {

SunkenField::SunkenField(const QString& text, QWidget* parent) : QLineEdit(text, parent) {
    // The field paints its own background on its base colour and its edge on top; the text
    // stays inside the edge.
    setFrame(false);
    setAutoFillBackground(true);
    setTextMargins(2, 2, 2, 2);
}

void SunkenField::paintEvent(QPaintEvent* event) {
    QLineEdit::paintEvent(event);
    QPainter painter(this);
    DrawSunkenEdge(painter, rect());
}

} // namespace veltrona
