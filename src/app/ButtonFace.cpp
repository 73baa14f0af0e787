#include "ButtonFace.h"

#include <QPainter>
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
    const float b = static_cast<float>(h) * 0.005f;
    for (int i = 0; i < 200; ++i) {
        // nearbyint rounds to nearest with ties to even.
        const int top = static_cast<int>(std::nearbyint(b * static_cast<float>(i)));
        const int bottom = static_cast<int>(std::nearbyint(b * static_cast<float>(i + 1)));
        if (bottom > top)
            painter.fillRect(0, top, w + 1, bottom - top, *BandColour(base, i));
    }
}

} // namespace veltrona
