// The mark of the keyboard focus on the controls that the main window paints itself: a dotted
// rectangle, one pixel wide, every other pixel set.
#pragma once

#include <QColor>

class QPainter;
class QRect;

namespace veltrona {

void DrawFocusMark(QPainter& painter, const QRect& rect, const QColor& colour);

} // namespace veltrona
