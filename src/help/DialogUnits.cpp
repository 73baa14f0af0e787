/*
 * Converts rectangles in dialog units to pixels from a font's measured base units. DialogBaseUnits
 * measures the font once. DialogUnitsToPixels scales x and width by a quarter of the base width,
 * and y and height by an eighth of the base height, rounding each value through ScaleRounded.
 */
#include "DialogUnits.h"

#include <QFont>
#include <QFontMetrics>

namespace veltrona {

namespace {

// value * numerator / denominator, rounded to nearest with halves away from zero.
int ScaleRounded(int value, int numerator, int denominator) {
    // The product is taken in long long so value times numerator cannot overflow int. For example,
    // 10 * 7 / 4: (70 + 2) / 4 = 18, and -10 gives -18.
    const long long product = static_cast<long long>(value) * numerator;
    const long long half = denominator / 2;
    return static_cast<int>(product >= 0 ? (product + half) / denominator
                                         : -((-product + half) / denominator));
}

} // namespace

QSize DialogBaseUnits(const QFont& font) {
    const QFontMetrics metrics(font);
    const int letters = metrics.horizontalAdvance(
        QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz"));
    // Integer steps: letters measuring 182 pixels give 182 / 26 = 7, then (7 + 1) / 2 = 4.
    return QSize((letters / 26 + 1) / 2, metrics.height());
}

QRect DialogUnitsToPixels(const QRect& units, const QSize& baseUnits) {
    return QRect(ScaleRounded(units.x(), baseUnits.width(), 4),
                 ScaleRounded(units.y(), baseUnits.height(), 8),
                 ScaleRounded(units.width(), baseUnits.width(), 4),
                 ScaleRounded(units.height(), baseUnits.height(), 8));
}

} // namespace veltrona
