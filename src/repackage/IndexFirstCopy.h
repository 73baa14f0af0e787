// An MP4/F4V whose index comes after its media data, copied with the index in front (see
// moviefile/Mp4IndexFirst.h): the bytes of every sample as they are, at the speed of a file
// copy, in constant memory beside the index.
#pragma once

#include "Repackaging.h"

#include <filesystem>

namespace veltrona::repackage {

// Left for the conversion when the movie is not one this copy takes (its index is already in
// front, the boxes cannot be laid out anew, or it is not H.264 with AAC, MP3 or no sound; nothing
// was written then); otherwise written, or why not. The target is written whole or not at all.
Outcome<Repackaged> CopyMp4IndexFirst(const std::filesystem::path& source,
                                      const std::filesystem::path& target,
                                      const Progress& progress);

} // namespace veltrona::repackage
