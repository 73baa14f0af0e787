/*
 * Trims by finding the first and last characters that are not spaces; empty or all-space text
 * gives an empty string, and tabs stay.
 */
#include "Blanks.h"

namespace veltrona {

std::string TrimBlanks(std::string_view text) {
    const auto first = text.find_first_not_of(' ');
    if (first == std::string_view::npos)
        return {};
    const auto last = text.find_last_not_of(' ');
    return std::string(text.substr(first, last - first + 1));
}

} // namespace veltrona
