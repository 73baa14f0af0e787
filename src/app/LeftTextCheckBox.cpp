/*
 * Paints a check box with its text on the left and the style's indicator at the right edge,
 * centred vertically. The whole widget counts as the button, and the keyboard focus is shown as a
 * dotted mark around the text.
 */
#include "LeftTextCheckBox.h"

#include "FocusMark.h"

#include <QPainter>
#include <QStyle>
#include <QStyleOptionButton>

namespace veltrona {

LeftTextCheckBox::LeftTextCheckBox(const QString& text, QWidget* parent)
    : QCheckBox(text, parent) {}

void LeftTextCheckBox::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    if (autoFillBackground())
        painter.fillRect(rect(), palette().color(backgroundRole()));
    QStyleOptionButton option;
    initStyleOption(&option);
    const int indicatorW = style()->pixelMetric(QStyle::PM_IndicatorWidth, &option, this);
    const int indicatorH = style()->pixelMetric(QStyle::PM_IndicatorHeight, &option, this);
    QStyleOptionButton indicator = option;
    indicator.rect =
        QRect(width() - indicatorW - 2, (height() - indicatorH) / 2, indicatorW, indicatorH);
    style()->drawPrimitive(QStyle::PE_IndicatorCheckBox, &indicator, &painter, this);
    const QColor ink = palette().color(foregroundRole());
    painter.setPen(ink);
    const QRect textRect(0, 0, width() - indicatorW - 4, height());
    painter.drawText(textRect, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, text());
    // The keyboard focus: a dotted frame in the text's colour around the text.
    if (hasFocus()) {
        const QRect used = painter.boundingRect(
            textRect, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, text());
        // The measured text box moves its left edge 1 pixel right and its right edge 2 pixels
        // right, and is clipped to the widget so the mark never leaves it.
        DrawFocusMark(painter, used.adjusted(1, 0, 2, 0).intersected(rect()), ink);
    }
}

// Any point of the widget toggles the box, so a click on the text counts too.
bool LeftTextCheckBox::hitButton(const QPoint& pos) const {
    return rect().contains(pos);
}

} // namespace veltrona
