// Texts and fonts as the program's windows show them.
#pragma once

#include <QString>

namespace veltrona {

// Texts of the program break their lines with a carriage return (CR LF in places); Qt's labels
// break at a line feed.
inline QString ShownText(const char* text) {
    return QString::fromUtf8(text)
        .replace(QStringLiteral("\r\n"), QStringLiteral("\n"))
        .replace(QLatin1Char('\r'), QLatin1Char('\n'));
}

// The pixel size of a font of that many points on the 96-dpi screen the windows were laid out
// for, rounded to the nearest pixel.
constexpr int FontPointsToPixels(int points) {
    return (points * 96 + 36) / 72;
}

} // namespace veltrona
