/*
 * Draws a group frame by hand. The constructor puts the caption's colours into the palette.
 * paintEvent draws an etched rectangle that starts half a text line down, then paints the caption
 * over it at the top left.
 */
#include "FrameBox.h"

#include <QPainter>
#include <qdrawutil.h>

namespace veltrona {

FrameBox::FrameBox(const QString& caption, const QColor& captionBackground,
                   const QColor& captionText, QWidget* parent)
    : QGroupBox(caption, parent) {
    QPalette pal = palette();
    pal.setColor(QPalette::Window, captionBackground);
    pal.setColor(QPalette::WindowText, captionText);
    setPalette(pal);
    // The frame lies over the controls of its area, so it must not take their clicks.
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

void FrameBox::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    const QFontMetrics metrics = fontMetrics();
    // Half the text height, so the line meets the caption at its middle.
    const int top = metrics.height() / 2;
    // The etched line: a dark line with a light one beside it.
    qDrawShadeRect(&painter, 0, top, width(), height() - top, palette(), true, 1, 0);
    const QRect caption(8, 0, metrics.horizontalAdvance(title()), metrics.height());
    // Filling the caption's box in the Window colour blanks out the line under the text.
    painter.fillRect(caption, palette().color(QPalette::Window));
    painter.setPen(palette().color(QPalette::WindowText));
    painter.drawText(caption, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, title());
}

} // namespace veltrona
