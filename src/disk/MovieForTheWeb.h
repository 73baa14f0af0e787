// The movie in the published folder: a plain copy, or, when the page carries the Flash emulator
// and the movie is an F4V (or any MP4-family file), an FLV rendition that the emulator can play,
// with the same video and sound repackaged.
#pragma once

#include "platform/FileCopy.h"
#include "platform/Files.h"
#include "publish/PublishValues.h"

#include <QString>
#include <string>
#include <vector>

namespace veltrona {

// The values of the publish with the movie's name in the folder decided: the rendition's name
// ("<base name>.flv") when one is written, the movie's own name otherwise. config.xml names it.
PublishValues WithWebMovieName(const PublishValues& values);

// True when the movie goes into the folder as an FLV rendition rather than as a copy.
bool WantsFlvRendition(const PublishValues& values);

// With the Flash emulator, why the movie cannot go into the folder: a file that is neither an
// FLV nor of the MP4 family, or whose own structure holds no movie (empty, cut off before its
// first picture or its index). Nothing when it can, and always without the emulator, where the
// movie is copied as it is.
Done EmulatorMovieProblem(const PublishValues& values);

// Writes the FLV rendition of the movie to target, whole or not at all. The progress function
// sees the work as bytes of a total and may cancel it. What the rendition cannot keep of the
// movie (the turn its index asks for) is added to warnings, in whole sentences.
Done WriteFlvRendition(const PublishValues& values, const QString& target,
                       const platform::CopyProgress& progress,
                       std::vector<std::string>* warnings = nullptr);

} // namespace veltrona
