// The checks before a publish and the texts that tell the user how it went; the desktop
// program shows them in message boxes, the command-line publisher prints them.
#pragma once

#include "platform/Files.h"

#include <QString>
#include <optional>
#include <string>
#include <vector>

namespace veltrona {

inline constexpr const char* MovieNotSelectedText = "FLV file not selected";
inline constexpr const char* MovieNotFoundText = "FLV file not found";
inline constexpr const char* PublishSucceededText = "Publishing succeeded";

// What stops a publish before it starts: no movie path ("FLV file not selected") or no file at
// that path ("FLV file not found"). Nothing when the movie is there.
std::optional<QString> CheckMovie(const std::string& moviePath);

// "Publishing succeeded" when nothing failed; otherwise "Publishing failed" followed by one line
// per file that could not be written, with the reason.
QString PublishResultText(const std::vector<platform::FileError>& failures);

} // namespace veltrona
