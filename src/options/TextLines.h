// Text files of the program: every line ended by CR LF, the last one too. Text is UTF-8, the
// locale's encoding, and is passed through unchanged.
#pragma once

#include <string>
#include <vector>

namespace veltrona {

std::string JoinLinesCrLf(const std::vector<std::string>& lines);

} // namespace veltrona
