// The program's own fonts beside the design font (ControlLook.h): all of them "Times New Roman"
// in bold, sized in points for the 96-dpi screen the windows were laid out for.
#pragma once

#include "ControlLook.h"

#include <QFont>

namespace veltrona {

inline QFont TimesFont(int points, bool italic) {
    QFont f(QStringLiteral("Times New Roman"));
    f.setPixelSize(FontPointsToPixels(points));
    f.setBold(true);
    f.setItalic(italic);
    return f;
}

// The main window's title: 25 points, italic.
inline QFont MakeTitleFont() {
    return TimesFont(25, true);
}

// The main window's instruction heading: 16 points.
inline QFont MakeInstructionFont() {
    return TimesFont(16, false);
}

// The short help window's heading (20 points, italic) and its section headings (15 points).
inline QFont MakeHelpHeadingFont() {
    return TimesFont(20, true);
}
inline QFont MakeHelpSectionFont() {
    return TimesFont(15, false);
}

} // namespace veltrona
