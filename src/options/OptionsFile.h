// The options file as text: the 25 tagged lines the saver writes, and how a file's text is put
// back into an option set. No file access here; the caller reads and writes the bytes.
#pragma once

#include "OptionSet.h"

#include <string>
#include <string_view>

namespace veltrona {

// The whole options file for an option set: two header lines, then one tagged line per stored
// option, each ended by CR LF. Texts are written unchanged (UTF-8), colours as "BBGGRR". The
// emulator line "<EMULATOR>1</EMULATOR>" follows the 25 lines only when that option is on.
std::string FormatOptionsFile(const OptionSet& o);

// The value of a tag in a file's text: what lies between the first "<TAG>" and the next
// "</TAG>" after it, or up to the end of the text when no closing tag follows; empty when the
// opening tag does not occur. Tags are matched exactly, upper and lower case as given.
std::string_view TagValue(std::string_view text, std::string_view tag);

// Puts every option the text holds into o, by the loading rules: list positions outside their
// list leave no selection (0); view mode, panning mode and balance take 0 as 1; a group value
// outside its group leaves the group as it was; check boxes are on for any value but 0; titles,
// buffering times and folders lose their blanks at both ends; empty folders become
// currentFolder; a ZoomMax of 0 or below becomes 130. Options the file does not hold (the custom
// size, the manual limit, the movie path) are left as they are.
void ApplyOptionsText(std::string_view text, OptionSet& o, const std::string& currentFolder);

// The saver writes only while a movie is loaded, that is while the movie path holds more than
// blanks.
bool SaveWanted(const OptionSet& o);

} // namespace veltrona
