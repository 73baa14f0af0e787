// Text of the program's own files: UTF-8. Older options files were written in Latin-1; a text
// that is not valid UTF-8 is taken as Latin-1 so that its accented letters survive.
#pragma once

#include <string>
#include <string_view>

namespace veltrona {

// True when the bytes are well-formed UTF-8 (no overlong forms, no surrogates, nothing beyond
// U+10FFFF).
bool IsValidUtf8(std::string_view bytes);

// The bytes unchanged when they are valid UTF-8; otherwise each byte read as a Latin-1 letter
// and written as UTF-8 ("Caf\xE9" becomes "Caf\xC3\xA9").
std::string Utf8OrLatin1(std::string_view bytes);

} // namespace veltrona
