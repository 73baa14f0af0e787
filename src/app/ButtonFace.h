// The faces of the main window's command buttons: 200 horizontal bands from bright to dark.
#pragma once

#include "options/Colour.h"

#include <QColor>
#include <optional>

class QPainter;
class QRect;

namespace veltrona {

constexpr Colour FaceBlue = 0xFF0000;
constexpr Colour FaceGreen = 0x00FF00;
constexpr Colour FaceRed = 0x0000FF;

// The colour of band i (0..199) for a base colour; nothing for a base that paints no face.
std::optional<QColor> BandColour(Colour base, int band);

// Paints the face of a button of width w and height h. Band height b = h * 0.005 held in single
// precision; band i runs from round(b*i) to round(b*(i+1)), halves to even, across w + 1 pixels.
// A base colour other than blue, green or red (0 among them) paints nothing.
void PaintButtonGradient(QPainter& painter, int w, int h, Colour base);

// A sunken edge, outer and inner ring, on all four sides of the rectangle (the pressed button).
void DrawSunkenEdge(QPainter& painter, const QRect& rect);

// A raised edge, the opposite of the sunken one (the arrow button of a closed list).
void DrawRaisedEdge(QPainter& painter, const QRect& rect);

// The thin one-pixel sunken border around the command buttons.
void DrawThinSunkenBorder(QPainter& painter, const QRect& rect);

} // namespace veltrona
