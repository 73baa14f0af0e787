// The names of the files viewswitch writes beside a published page.
#pragma once

#include <string>

namespace veltrona::html5 {

inline constexpr const char* ViewerScriptName = "orbview.js";

// "index.html" -> "index-html5.html": the page's name up to its last dot, then the suffix.
std::string Html5PageName(const std::string& pageName);
// "index.html" -> "index-select.html".
std::string SelectorPageName(const std::string& pageName);

} // namespace veltrona::html5
