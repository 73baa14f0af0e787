// Colour values and their text forms. A colour is held with red in bits 0-7, green in 8-15 and
// blue in 16-23, as the colour dialog and the options file have always delivered it.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace veltrona {

using Colour = std::uint32_t;

constexpr Colour MakeColour(int red, int green, int blue) {
    return static_cast<Colour>((red & 0xFF) | ((green & 0xFF) << 8) | ((blue & 0xFF) << 16));
}
constexpr int Red(Colour c) {
    return static_cast<int>(c & 0xFF);
}
constexpr int Green(Colour c) {
    return static_cast<int>((c >> 8) & 0xFF);
}
constexpr int Blue(Colour c) {
    return static_cast<int>((c >> 16) & 0xFF);
}

// "RRGGBB", upper case: the form of the page and of config.xml.
std::string ColourToRgbText(Colour c);

// "BBGGRR", upper case: the low 24 bits as held, the form of the options file.
std::string ColourToHeldText(Colour c);

// Reads a hexadecimal text as a non-negative number (leading blanks skipped, reading stops at the
// first character that is not a hex digit; no digits read 0) and keeps its low 24 bits.
Colour ReadHeldColourText(std::string_view text);

} // namespace veltrona
