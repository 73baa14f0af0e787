// The web page that embeds the viewer orbview.swf: a fixed template of 61 lines (57 without the
// black border) into which the title, the background colour, the size, the quality and the
// wmode are spliced.
#pragma once

#include "PublishValues.h"
#include "options/Colour.h"

#include <string>

namespace veltrona {

// The whole page, every line ended by CR LF. The title is written without blanks at its ends and
// without escaping, so that markup in it takes effect on the page. With the emulator included,
// one line after the title loads it; nothing else changes.
std::string HtmlPage(const PublishValues& values, Colour background);

} // namespace veltrona
