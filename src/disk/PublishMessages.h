// The checks before a publish and the texts that tell the user how it went; the desktop
// program shows them in message boxes, the command-line publisher prints them.
#pragma once

#include "PublishFolder.h"

#include <QString>
#include <string>

namespace veltrona {

inline constexpr const char* MovieNotSelectedText = "FLV file not selected";
inline constexpr const char* MovieNotFoundText = "FLV file not found";
inline constexpr const char* PublishSucceededText = "Publishing succeeded";

// What stops a publish before it starts: no movie path ("FLV file not selected"), no file at
// that path ("FLV file not found"), or something that is not a movie file there (a folder, a
// FIFO, a device: the message says which), or a movie marked as a cube map or another
// projection the viewers cannot draw; each a failure whose reason is the whole message.
Done CheckMovie(const std::string& moviePath);

// "Publishing succeeded"; or "Publishing failed", what failed and why, and that nothing in the
// folder was changed (or, when the failure came after some files were put in place, that some
// were).
QString PublishResultText(const PublishResult& result);

// The warnings of a publish, one "Warning: ..." line each; empty when there are none.
QString PublishWarningsText(const PublishResult& result);

} // namespace veltrona
