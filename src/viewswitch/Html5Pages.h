// The two pages viewswitch writes beside the Flash page: the HTML5 page with the WebGL viewer
// orbview.js, and the selector that sends each visitor to the page that plays for them.
#pragma once

#include "FlashPage.h"

#include <string>

namespace veltrona::html5 {

// The HTML5 page: the Flash page's title, colour, viewer size and border, the viewer scaled
// down to fit narrow screens, playing mp4Name with the settings of config.xml; stereo, when not
// empty ("top-bottom", "left-right"), has the viewer show one eye of a stereo movie.
std::string Html5PageText(const FlashPage& flash, const std::string& mp4Name,
                          const std::string& stereo = {});

// The selector page: a visitor whose browser has Flash or the Flash emulator goes to flashPage,
// every other one to html5Page; without script, a link to each.
std::string SelectorPageText(const FlashPage& flash, const std::string& flashPage,
                             const std::string& html5Page);

// The text with &, <, > and " replaced by entities, for attribute values and plain text.
std::string EscapeHtml(const std::string& text);

} // namespace veltrona::html5
