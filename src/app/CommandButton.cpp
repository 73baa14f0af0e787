#include "CommandButton.h"

#include "ButtonFace.h"
#include "FocusMark.h"
#include "look/ControlIds.h"

#include <QPainter>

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
    // Every pixel is painted here, so Qt need not clear the background first.
    setAttribute(Qt::WA_OpaquePaintEvent);
    setFocusPolicy(Qt::TabFocus);
}

void CommandButton::paintFace() {
    const QRect item = itemRect();
    const qreal ratio = devicePixelRatioF();
    m_lastFace = QPixmap(item.size() * ratio);
    m_lastFace.setDevicePixelRatio(ratio);
    m_lastFace.fill(palette().color(QPalette::Button));
    QPainter face(&m_lastFace);
    PaintButtonGradient(face, item.width(), item.height(), m_faceBase);
}

void CommandButton::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    DrawThinSunkenBorder(painter, rect());
    const QRect item = itemRect();
    if (!isDown() || m_lastFace.isNull())
        paintFace();
    painter.drawPixmap(item.topLeft(), m_lastFace);
    painter.translate(item.topLeft());
    const QRect area(QPoint(0, 0), item.size());
    // The keyboard focus: a dotted white frame inside the face.
    const bool focusMark = hasFocus();
    if (!isDown()) {
        painter.setPen(QColor(255, 255, 255));
        painter.drawText(area, Qt::AlignCenter | Qt::TextSingleLine, text());
        if (focusMark)
            DrawFocusMark(painter, area.adjusted(3, 3, -3, -3), QColor(255, 255, 255));
        return;
    }
    // Pressed: no new face (the gradient of base 0 is empty), so the face painted last stays
    // under the edge and the blue word. The white caption is not kept under it, so that the word
    // can be read.
    DrawSunkenEdge(painter, area);
    painter.setPen(QColor(0, 0, 255));
    painter.drawText(area, Qt::AlignCenter | Qt::TextSingleLine, QStringLiteral("Process"));
    if (focusMark)
        DrawFocusMark(painter, area.adjusted(3, 3, -3, -3), QColor(0, 0, 255));
}

} // namespace veltrona
