// The options file as text: the 25 tagged lines the saver writes, and how a file's text is put
// back into an option set. No file access here; the caller reads and writes the bytes.
#pragma once

#include "OptionSet.h"

#include <map>
#include <string>
#include <string_view>

namespace veltrona {

// The whole options file for an option set: two header lines, then one tagged line per stored
// option, each ended by CR LF. Texts are written unchanged (UTF-8), colours as "BBGGRR". The
// emulator line "<EMULATOR>1</EMULATOR>" follows the 25 lines only when that option is on.
std::string FormatOptionsFile(const OptionSet& o);

// The stored texts of a file by tag. Each option is read from its own line, the line that
// begins with its tag (blanks before it allowed): its value runs to the last closing tag of the
// same name on that line, or to the line's end when there is none. So a value that holds "<" or
// another option's tag stays one value and can never set another option. A hand-made line may
// hold further options right after a closing tag ("<ZOOM>3</ZOOM> <WINDOW>7</WINDOW>"). The
// first place of a tag counts; tags are matched exactly, upper and lower case as given; lines end
// with LF or CR LF.
std::map<std::string_view, std::string_view> TaggedValues(std::string_view text);

// The value of one tag by those rules; empty when no line holds it.
std::string_view TagValue(std::string_view text, std::string_view tag);

// Puts every option the text holds into o. A text that is not valid UTF-8 is an older file
// written in Latin-1 and is read as such; a leading byte-order mark is passed over. Loading rules:
// list positions outside their list leave no selection (0); view mode, panning mode and balance
// take 0 as 1; a group value outside its group leaves the group as it was; check boxes are on for
// any value but 0; titles, buffering times and folders lose their blanks at both ends; empty
// folders become currentFolder; a ZoomMax of 0 or below becomes its start value. Options the file
// does not hold (the custom size, the manual limit, the movie path) are left as they are.
void ApplyOptionsText(std::string_view text, OptionSet& o, const std::string& currentFolder);

// The saver writes only while a movie is loaded, that is while the movie path holds more than
// blanks.
bool SaveWanted(const OptionSet& o);

} // namespace veltrona
