// The FLV rendition of an MP4/F4V movie made without GStreamer: the box tree and sample tables
// are read here and the samples copied into the FLV as they are, at the speed of a file copy.
// Takes the common movie (one H.264 track, AAC or MP3 sound or none, samples in the file);
// anything else is left to the conversion.
#pragma once

#include "Repackaging.h"

#include <filesystem>

namespace veltrona::repackage {

// Written, left for the conversion (nothing was written then), or why not. The target is
// written whole or not at all.
Outcome<Repackaged> RepackageMp4AsFlv(const std::filesystem::path& source,
                                      const std::filesystem::path& target,
                                      const Progress& progress);

} // namespace veltrona::repackage
