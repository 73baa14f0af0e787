// Texts, fonts and colours as the program's windows show them.
#pragma once

#include <QColor>
#include <QPalette>
#include <QString>
#include <QWidget>
#include <optional>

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

// Gives a control its own background (filled) and text colour; a colour left out keeps the
// window's.
inline void SetControlColours(QWidget* control, const std::optional<QColor>& background,
                              const std::optional<QColor>& text) {
    QPalette palette = control->palette();
    if (background) {
        palette.setColor(QPalette::Window, *background);
        palette.setColor(QPalette::Base, *background);
        palette.setColor(QPalette::Button, *background);
        control->setAutoFillBackground(true);
    }
    if (text) {
        palette.setColor(QPalette::WindowText, *text);
        palette.setColor(QPalette::Text, *text);
        palette.setColor(QPalette::ButtonText, *text);
    }
    control->setPalette(palette);
}

} // namespace veltrona
