#include "FocusMark.h"

#include <QPainter>
#include <QRect>

namespace veltrona {

void DrawFocusMark(QPainter& painter, const QRect& rect, const QColor& colour) {
    if (rect.width() < 2 || rect.height() < 2)
        return;
    // Walks the outline once, setting every other pixel, so that corners join up.
    int step = 0;
    const auto dot = [&](int x, int y) {
        if (step++ % 2 == 0)
            painter.fillRect(x, y, 1, 1, colour);
    };
    for (int x = rect.left(); x < rect.right(); ++x)
        dot(x, rect.top());
    for (int y = rect.top(); y < rect.bottom(); ++y)
        dot(rect.right(), y);
    for (int x = rect.right(); x > rect.left(); --x)
        dot(x, rect.bottom());
    for (int y = rect.bottom(); y > rect.top(); --y)
        dot(rect.left(), y);
}

} // namespace veltrona
