// The small pictures on the preview's controls and in the tooltip balloon. The program draws
// them itself, at whatever size they are shown: they look the same on every desktop, and the
// program reads no icon theme to show its first window (a theme's index alone costs more than
// half the main window's controls).
#pragma once

#include <QIcon>

namespace veltrona {

enum class Glyph { Play, Pause, Speaker, Information };

QIcon DrawnIcon(Glyph glyph);

} // namespace veltrona
