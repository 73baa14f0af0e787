// Texts, fonts and colours as the program's windows show them: shared by the main window and
// the help windows.
#pragma once

#include <QColor>
#include <QFont>
#include <QString>
#include <optional>

class QWidget;

namespace veltrona {

// Texts of the program break their lines with a carriage return (CR LF in places); Qt's labels
// break at a line feed.
QString ShownText(const char* text);

// The pixel size of a font of that many points on the 96-dpi screen the windows were laid out
// for, rounded to the nearest pixel.
constexpr int FontPointsToPixels(int points) {
    return (points * 96 + 36) / 72;
}

// The windows' own font: "Liberation Sans", 11 pixels, plain (weight, style, underline and the
// like given, so that nothing of the desktop's font comes through).
QFont DesignFont();

// Makes DesignFont the application's font and keeps it there: a platform theme that sets the
// desktop's font after start-up (qt6ct does) is answered by setting it back. The windows were
// laid out for this font; a larger one cuts their captions. Call once, after the application
// object is made.
void KeepDesignFont();

// Gives a control its own background (filled) and text colour; a colour left out keeps the
// window's.
void SetControlColours(QWidget* control, const std::optional<QColor>& background,
                       const std::optional<QColor>& text);

} // namespace veltrona
