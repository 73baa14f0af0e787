// The MP4 of an FLV movie made without GStreamer (see moviefile/FlvToMp4.h): the FLV's tags are
// read here and its H.264 and AAC/MP3 packets copied into the MP4 as they are, the index in
// front, at the speed of a file copy and in constant memory beside the index. Movies that need
// a conversion (other codecs, H.264 that browsers do not decode) are left to it.
#pragma once

#include "Repackaging.h"

#include <filesystem>

namespace veltrona::repackage {

// Written, left for the conversion (nothing was written then), or why not (a damaged FLV is
// refused, never written in part). The target is written whole or not at all.
Outcome<Repackaged> RepackageFlvAsMp4(const std::filesystem::path& source,
                                      const std::filesystem::path& target,
                                      const Progress& progress);

// The same for an FLV whose H.264 must be encoded anew (10 bits, 4:2:2 or 4:4:4 colour, too large
// a picture): its packets laid out as an MP4 all the same, for the conversion to read rather
// than the FLV. Written, or left for the conversion (not H.264, sound other than AAC or MP3, a
// configuration that changes; nothing was written then), or why not.
Outcome<Repackaged> LayOutFlvAsMp4ForEncoding(const std::filesystem::path& source,
                                              const std::filesystem::path& target,
                                              const Progress& progress);

} // namespace veltrona::repackage
