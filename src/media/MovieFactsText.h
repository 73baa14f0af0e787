// The facts of a movie in the words the preview's information box shows, with whether the movie
// will play in the published page: in Flash Player and AIR, and in the Flash emulator.
#pragma once

#include "MovieFacts.h"

#include <string>

namespace veltrona {

// Widest movie that phones are sure to show.
constexpr int PhoneMaxWidth = 4096;

// Lines separated by "\n", no line end after the last; for facts that cannot be read, why not.
std::string MovieFactsText(const Outcome<MovieFacts>& facts, const std::string& fileName);

} // namespace veltrona
