#include "CommandButton.h"

#include "ButtonFace.h"
#include "options/ControlIds.h"

#include <QPainter>
#include <qdrawutil.h>

namespace veltrona {

Colour FaceBaseForCommand(int commandId) {
    switch (commandId) {
    case ids::LoadMovie:
        return FaceGreen;
    case ids::Exit:
        return FaceRed;
    default:
        return FaceBlue;
    }
}

CommandButton::CommandButton(const QString& caption, Colour faceBase, QWidget* parent)
    : QPushButton(caption, parent), m_faceBase(faceBase) {
    // The pressed state keeps the face painted before it, so nothing is erased behind our back.
    setAttribute(Qt::WA_OpaquePaintEvent);
    setFocusPolicy(Qt::TabFocus);
}

void CommandButton::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    const QRect r = rect();
    if (isDown()) {
        PaintButtonGradient(painter, r.width(), r.height(), 0); // paints nothing
        // A sunken edge, outer and inner, on all four sides.
        qDrawShadePanel(&painter, r, palette(), true, 2);
        painter.setPen(QColor(0, 0, 255));
        painter.drawText(r, Qt::AlignCenter | Qt::TextSingleLine, QStringLiteral("Process"));
        return;
    }
    PaintButtonGradient(painter, r.width(), r.height(), m_faceBase);
    painter.setPen(QColor(255, 255, 255));
    painter.drawText(r, Qt::AlignCenter | Qt::TextSingleLine, text());
}

} // namespace veltrona
