// The GStreamer pipeline of one conversion, as a launch description: the demuxer for the source
// container, one branch per stream (parsed, or re-encoded) and the muxer of the target container.
// Elements the runner fills in are named: "source" (filesrc) and "sink" (fdsink).
#pragma once

#include "MovieConversion.h"
#include "SourceStreams.h"

#include <string>

namespace veltrona::media {

// The GStreamer demuxer of a source container ("qtdemux" for the MP4 family).
const char* DemuxerElement(MovieContainer container);

// The launch description, or why the conversion is not possible, in plain words.
Outcome<std::string> ChoosePipeline(MovieContainer sourceContainer,
                                    const ConversionRequest& request, const SourceStreams& streams,
                                    const PictureChange& picture = {});

} // namespace veltrona::media
