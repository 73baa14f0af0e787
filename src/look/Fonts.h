// The two fonts of the main window's own: the title's and the instruction heading's.
#pragma once

#include "look/ControlLook.h"

#include <QFont>

namespace veltrona {

// "Times New Roman", 25 points, bold italic.
inline QFont MakeTitleFont() {
    QFont f(QStringLiteral("Times New Roman"));
    f.setPixelSize(FontPointsToPixels(25));
    f.setBold(true);
    f.setItalic(true);
    return f;
}

// "Times New Roman", 16 points, bold.
inline QFont MakeInstructionFont() {
    QFont f(QStringLiteral("Times New Roman"));
    f.setPixelSize(FontPointsToPixels(16));
    f.setBold(true);
    return f;
}

} // namespace veltrona
