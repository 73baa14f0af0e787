// Trimming as the program does it: space characters only, at both ends.
#pragma once

#include <string>
#include <string_view>

namespace veltrona {

std::string TrimBlanks(std::string_view text);

} // namespace veltrona
