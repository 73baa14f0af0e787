// Dialog units: sizes that scale with a dialog's font. One horizontal unit is a quarter of the
// font's average character width, one vertical unit an eighth of its character height.
#pragma once

#include <QRect>
#include <QSize>

class QFont;

namespace veltrona {

// The average character width (of the letters A-Z and a-z, rounded) and the character height.
QSize DialogBaseUnits(const QFont& font);

// A rectangle in dialog units as pixels for those base units, each value rounded to nearest.
QRect DialogUnitsToPixels(const QRect& units, const QSize& baseUnits);

} // namespace veltrona
