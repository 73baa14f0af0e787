// The streams of a movie as the demuxer of its container names them, read before a conversion
// plans its pipeline. The demuxer alone parses only the container's header (a few milliseconds),
// where the discoverer also finds the type, plugs parsers and reads the first frames.
#pragma once

#include "MovieConversion.h"
#include "SourceStreams.h"

#include <filesystem>
#include <optional>

namespace veltrona::media {

// The codecs of the first video and sound streams and the duration, once the demuxer has named
// all its streams. Nothing when it could not tell (a damaged or unusual file): then the
// discoverer's ReadSourceStreams gives the facts or the reason.
std::optional<SourceStreams> ReadDemuxedStreams(const std::filesystem::path& movie,
                                                MovieContainer container);

} // namespace veltrona::media
