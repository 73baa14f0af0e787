// An MP4/F4V whose index comes after its media data, copied with the index in front (see
// moviefile/Mp4IndexFirst.h): the bytes of every sample as they are, at the speed of a file
// copy, in constant memory beside the index.
#pragma once

#include "MovieConversion.h"

#include <filesystem>
#include <optional>
#include <string>

namespace veltrona::media {

// Nothing when the movie is not one this copy takes (its index is already in front, the boxes
// cannot be laid out anew, or it is not H.264 with AAC, MP3 or no sound; nothing was written
// then); otherwise what ConvertMovie returns: an empty text on success, or why not. The target
// is written whole or not at all.
std::optional<std::string> CopyMp4IndexFirst(const std::filesystem::path& source,
                                             const std::filesystem::path& target,
                                             const ConversionProgress& progress);

} // namespace veltrona::media
