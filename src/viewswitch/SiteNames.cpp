/*
 * Derives the HTML5 and selector page names from the Flash page's name.
 */
#include "SiteNames.h"

namespace veltrona::html5 {

namespace {

std::string WithSuffix(const std::string& page, const char* suffix) {
    const size_t dot = page.find_last_of('.');
    // A name with no dot, or only a leading one, is kept whole, so "index" gives
    // "index-html5.html".
    return (dot == std::string::npos || dot == 0 ? page : page.substr(0, dot)) + suffix;
}

} // namespace

std::string Html5PageName(const std::string& pageName) {
    return WithSuffix(pageName, "-html5.html");
}

std::string SelectorPageName(const std::string& pageName) {
    return WithSuffix(pageName, "-select.html");
}

} // namespace veltrona::html5
