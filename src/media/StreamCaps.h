// What the caps of a demuxed stream say about its codec, in the terms of SourceStreams. Shared by
// the two ways of reading a movie's streams (the discoverer and the demuxer alone).
#pragma once

#include "SourceStreams.h"

#include <gst/gst.h>

namespace veltrona::media {

// Sets the video (or sound) codec and its name in words from the stream's caps.
void TakeVideoCaps(SourceStreams& streams, const GstCaps* caps);
void TakeAudioCaps(SourceStreams& streams, const GstCaps* caps);

// True for sound whose caps leave its codec open until a parser has read its frames: MPEG audio
// without its layer, as the MP4 demuxer gives MP3 in an MP4 ("mp4a" of the MPEG-1 audio type).
bool AudioCodecUndecided(const GstCaps* caps);

} // namespace veltrona::media
