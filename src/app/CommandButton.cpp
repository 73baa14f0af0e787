#include "CommandButton.h"

#include "ButtonFace.h"
#include "options/ControlIds.h"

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
    face.setFont(font());
    const QRect area(QPoint(0, 0), item.size());
    PaintButtonGradient(face, area.width(), area.height(), m_faceBase);
    face.setPen(QColor(255, 255, 255));
    face.drawText(area, Qt::AlignCenter | Qt::TextSingleLine, text());
}

void CommandButton::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    DrawThinSunkenBorder(painter, rect());
    const QRect item = itemRect();
    if (!isDown() || m_lastFace.isNull())
        paintFace();
    painter.drawPixmap(item.topLeft(), m_lastFace);
    if (!isDown())
        return;
    // Pressed: the gradient for base 0 paints nothing, so the last face stays under the edge and
    // the blue word.
    painter.translate(item.topLeft());
    const QRect area(QPoint(0, 0), item.size());
    PaintButtonGradient(painter, area.width(), area.height(), 0);
    DrawSunkenEdge(painter, area);
    painter.setPen(QColor(0, 0, 255));
    painter.drawText(area, Qt::AlignCenter | Qt::TextSingleLine, QStringLiteral("Process"));
}

} // namespace veltrona
