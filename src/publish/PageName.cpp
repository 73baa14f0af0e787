/*
 * Decides whether a page name needs ".html" by lowercasing the last five characters of a trimmed
 * copy; the name returned keeps its own blanks.
 */
#include "PageName.h"

#include "options/Blanks.h"

#include <algorithm>
#include <cctype>

namespace veltrona {

std::string WithHtmlExtension(const std::string& name) {
    std::string tail = TrimBlanks(name);
    tail = tail.size() >= 5 ? tail.substr(tail.size() - 5) : tail;
    std::transform(tail.begin(), tail.end(), tail.begin(),
                   [](unsigned char ch) { return static_cast<char>(std::tolower(ch)); });
    return tail == ".html" ? name : name + ".html";
}

} // namespace veltrona
