/*
 * Formats a progress share as a whole percent and, once it is steady, adds a straight-line
 * estimate of the time left.
 */
#include "TimeLeft.h"

#include <algorithm>
#include <cmath>

namespace veltrona::html5 {

std::string ProgressText(double fraction, double elapsedSeconds) {
    fraction = std::clamp(fraction, 0.0, 1.0);
    std::string text = std::to_string(int(fraction * 100)) + "%";
    if (fraction < 0.01 || elapsedSeconds < 2 || fraction >= 1)
        return text;
    // For example, 40 s at 0.25 gives 40 × 0.75 / 0.25 = 120 s, shown as "25%, about 2 min 0 s
    // left".
    const long left = std::lround(elapsedSeconds * (1 - fraction) / fraction);
    text += ", about ";
    if (left >= 3600)
        text += std::to_string(left / 3600) + " h " + std::to_string(left / 60 % 60) + " min";
    else if (left >= 60)
        text += std::to_string(left / 60) + " min " + std::to_string(left % 60) + " s";
    else
        text += std::to_string(std::max(1L, left)) + " s";
    return text + " left";
}

} // namespace veltrona::html5
