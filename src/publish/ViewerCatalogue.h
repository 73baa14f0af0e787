// The viewer catalogue: one compiled viewer per target (1..4) and window size (1..13), stored
// among the program's resources and written out unchanged as orbview.swf.
#pragma once

#include <string>

namespace veltrona {

inline constexpr const char* ViewerFileName = "orbview.swf";
inline constexpr const char* ViewerResourceType = "rcdata";

// The resource name of the viewer for a target and a size number: "viewer" + (100 t + n),
// viewer104 for t = 1, n = 4.
std::string ViewerItemName(int target, int sizeNumber);

} // namespace veltrona
