// What the repackaging drivers share: the progress they tell, and what each gives back.
#pragma once

#include "outcome/Outcome.h"

#include <functional>
#include <string_view>

namespace veltrona::repackage {

// Told how far the work is (0..1); returns false to cancel.
using Progress = std::function<bool(double fraction)>;

// A driver either wrote its file, or left the movie to a conversion (nothing was written then):
// one that may carry its streams over (the driver does not take its container's layout or
// codecs), or one that must encode its pictures anew (H.264 that browsers and the Flash emulator
// do not decode: 10 bits, 4:2:2 or 4:4:4 colour).
enum class Repackaged { Written, LeftForConversion, NeedsEncoding };

// False for H.264 whose decoder configuration names what players do not decode (10 bits, 4:2:2
// or 4:4:4 colour); true otherwise, also where the configuration cannot tell.
bool PlayersDecode(std::string_view avcConfig);

} // namespace veltrona::repackage
