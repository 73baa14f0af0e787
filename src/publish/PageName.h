// The name of the published page as the save dialog or the command line gave it.
#pragma once

#include <string>

namespace veltrona {

// Appends ".html" unless the name, with blanks removed at both ends, already ends with ".html"
// in any case: page -> page.html, page.HTML stays, page.htm -> page.htm.html.
std::string WithHtmlExtension(const std::string& name);

} // namespace veltrona
