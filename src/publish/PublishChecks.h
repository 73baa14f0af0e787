// What is checked before a publish writes anything: every file it will write, and the values
// that would make one of them wrong. Refused here, the folder is never touched.
#pragma once

#include "PublishValues.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace veltrona {

// One file that a publish writes into the output folder: its name there (a further output in a
// subfolder names it "folder/file"), and what it is, in words for messages.
struct OutputFile {
    std::string name;
    std::string role;
};

// Every file of the publish, in the order they are written: the viewer, the movie copy, the AIR
// descriptor (AIR targets only), the page, config.xml.
std::vector<OutputFile> OutputFiles(const PublishValues& v);

// What stops the publish, in plain words; nothing when it can go ahead. Refused: no window size
// (there is no viewer to write), a movie name that config.xml cannot carry (not UTF-8, or with
// control characters), two files of the publish with one name (the movie would be overwritten).
std::optional<std::string> PublishProblem(const PublishValues& v);

// The longest text the custom width and height fields take: digits only, as many as these.
inline constexpr std::size_t CustomSizeDigits = 5;

// True for what the custom size fields can hold: nothing, or 1 to CustomSizeDigits digits.
bool IsCustomSizeText(std::string_view text);

} // namespace veltrona
