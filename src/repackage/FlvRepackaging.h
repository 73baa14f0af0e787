// The FLV rendition of an MP4/F4V movie made without GStreamer: the box tree and sample tables
// are read here and the samples copied into the FLV as they are, at the speed of a file copy.
// Takes the common movie (one H.264 track, AAC or MP3 sound or none, samples in the file);
// anything else is left to the GStreamer conversion.
#pragma once

#include "MovieConversion.h"

#include <filesystem>
#include <optional>
#include <string>

namespace veltrona::media {

// Nothing when the movie is not one this repackaging takes (nothing was written then);
// otherwise what ConvertMovie returns: an empty text on success, or why not. The target is
// written whole or not at all.
std::optional<std::string> RepackageMp4AsFlv(const std::filesystem::path& source,
                                             const std::filesystem::path& target,
                                             const ConversionProgress& progress);

} // namespace veltrona::media
