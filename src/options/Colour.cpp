/*
 * Converts held colours to and from text of six hexadecimal digits, formatting with snprintf and
 * parsing digit by digit.
 */
#include "Colour.h"

#include <cstdio>

namespace veltrona {

namespace {

std::string SixHexDigits(std::uint32_t v) {
    char buf[16];
    std::snprintf(buf, sizeof buf, "%06X", static_cast<unsigned>(v & 0xFFFFFF));
    return buf;
}

int HexDigit(char c) {
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

} // namespace

std::string ColourToRgbText(Colour c) {
    // The held bytes are put back in reading order: MakeColour(0x12, 0x34, 0x56) holds 0x563412
    // and prints "123456".
    return SixHexDigits(static_cast<std::uint32_t>((Red(c) << 16) | (Green(c) << 8) | Blue(c)));
}

std::string ColourToHeldText(Colour c) {
    return SixHexDigits(c);
}

Colour ReadHeldColourText(std::string_view text) {
    std::size_t pos = 0;
    while (pos < text.size() && (text[pos] == ' ' || text[pos] == '\t'))
        ++pos;
    std::uint32_t value = 0;
    for (; pos < text.size(); ++pos) {
        const int d = HexDigit(text[pos]);
        if (d < 0)
            break;
        // The mask keeps the last six digits read, so "1234567" gives 0x234567; tabs as well as
        // spaces are skipped at the start.
        value = ((value << 4) | static_cast<std::uint32_t>(d)) & 0xFFFFFFu;
    }
    return value;
}

} // namespace veltrona
