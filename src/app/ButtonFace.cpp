#include "ButtonFace.h"

#include <QPainter>
#include <QRect>
#include <algorithm>
#include <cmath>

namespace veltrona {

std::optional<QColor> BandColour(Colour base, int band) {
    const auto clamp = [](int v) { return std::clamp(v, 0, 255); };
    switch (base) {
    case FaceBlue:
        return QColor(0, clamp(199 - band), clamp(255 - band));
    case FaceGreen:
        return QColor(0, clamp(255 - band), 0);
    case FaceRed:
        return QColor(clamp(255 - band), 0, 0);
    default:
        return std::nullopt;
    }
}

void PaintButtonGradient(QPainter& painter, int w, int h, Colour base) {
    if (!BandColour(base, 0))
        return;
    // The product is taken in double precision and then held as a float.
    const float b = static_cast<float>(h * 0.005);
    for (int i = 0; i < 200; ++i) {
        // nearbyint rounds to nearest with ties to even.
        const int top = static_cast<int>(std::nearbyint(b * static_cast<float>(i)));
        const int bottom = static_cast<int>(std::nearbyint(b * static_cast<float>(i + 1)));
        if (bottom > top)
            painter.fillRect(0, top, w + 1, bottom - top, *BandColour(base, i));
    }
}

namespace {

// The desktop's classic 3-D colours: shadow, dark shadow, highlight and light.
const QColor kShadow(160, 160, 160);
const QColor kDarkShadow(105, 105, 105);
const QColor kHighlight(255, 255, 255);
const QColor kLight(227, 227, 227);

// One ring: its top and left lines in one colour, its bottom and right lines in the other.
void DrawRing(QPainter& painter, const QRect& r, const QColor& topLeft, const QColor& bottomRight) {
    if (r.width() <= 0 || r.height() <= 0)
        return;
    painter.fillRect(r.left(), r.top(), r.width() - 1, 1, topLeft);
    painter.fillRect(r.left(), r.top(), 1, r.height() - 1, topLeft);
    painter.fillRect(r.left(), r.bottom(), r.width(), 1, bottomRight);
    painter.fillRect(r.right(), r.top(), 1, r.height(), bottomRight);
}

} // namespace

void DrawSunkenEdge(QPainter& painter, const QRect& rect) {
    DrawRing(painter, rect, kShadow, kHighlight);
    DrawRing(painter, rect.adjusted(1, 1, -1, -1), kDarkShadow, kLight);
}

void DrawThinSunkenBorder(QPainter& painter, const QRect& rect) {
    DrawRing(painter, rect, kShadow, kHighlight);
}

void DrawRaisedEdge(QPainter& painter, const QRect& rect) {
    DrawRing(painter, rect, kLight, kDarkShadow);
    DrawRing(painter, rect.adjusted(1, 1, -1, -1), kHighlight, kShadow);
}

} // namespace veltrona
