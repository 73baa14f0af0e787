// The preview's player over Qt Multimedia (GStreamer): the media module makes it.
#pragma once

#include "preview/MoviePlayback.h"

#include <memory>

namespace veltrona {

std::unique_ptr<MoviePlayback> MakeMediaPlayback(const MoviePlaybackEvents& events);

} // namespace veltrona
