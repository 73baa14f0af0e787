// Short hidden names for files that carry a name only while they are written or put in place,
// drawn from the program's one random source, which any thread may use. Plain C++, no Qt.
#pragma once

#include <functional>
#include <string>
#include <string_view>

namespace veltrona::platform {

// The hidden names: a prefix and a number of random letters or digits (a-z, 0-9).
struct NamePattern {
    std::string_view prefix;
    int letters;
};
// A staged folder's files while they are staged or put in place.
inline constexpr NamePattern FolderTemporary{".vp-", 8};
// A staged single file (a conversion's output) before it is put in place.
inline constexpr NamePattern FileTemporary{".vpart-", 10};

// Whether name is one of those hidden names.
bool IsTemporaryName(std::string_view name);

// count letters or digits, at random.
std::string RandomLetters(int count);

// What MakeUnderFreshName made: the name, its registration for removal on a signal (-1 when
// none), or the errno that stopped it (0 when made).
struct FreshName {
    std::string name;
    int slot = -1;
    int error = 0;
};

// Makes an entry under a name of the pattern that is not taken yet. make is called with such names
// until it returns 0 (made); when it returns EEXIST (the name was taken meanwhile) another name is
// tried, any other errno is given back. With registerIn (a folder's descriptor; -1 for none), each
// name is registered for removal on a signal before it is made, and the registration of the name
// made is kept for the caller to forget.
FreshName MakeUnderFreshName(const NamePattern& pattern, int registerIn,
                             const std::function<int(const char* name)>& make);

} // namespace veltrona::platform
