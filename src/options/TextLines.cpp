/*
 * Joins lines into one text with CR LF after each line, reserving the full length first so the
 * buffer grows once.
 */
#include "TextLines.h"

namespace veltrona {

std::string JoinLinesCrLf(const std::vector<std::string>& lines) {
    std::string out;
    std::size_t size = 0;
    for (const auto& line : lines)
        size += line.size() + 2;
    out.reserve(size);
    for (const auto& line : lines) {
        out += line;
        out += "\r\n";
    }
    return out;
}

} // namespace veltrona
