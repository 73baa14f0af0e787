// How a control's state turns into the value that publishing and the viewer configuration use.
#pragma once

#include "OptionSet.h"

#include <string>

namespace veltrona {

// The number of an item text: its leading number after leading blanks; " auto" reads 0.
double ItemNumber(const std::string& itemText);

// Degrees of the selected yaw and pitch items (" auto" gives 0).
double YawDegrees(const OptionSet& o);
double PitchDegrees(const OptionSet& o);

// The vertical limit: the selected item's number when it is not 0; otherwise (" auto",
// " manual" or no selection) the number in the manual field when it lies in 30..90, else 90.
double VerticalLimitDegrees(const OptionSet& o);

// The text of the selected zoom item ("120"), built from the start zoom list.
std::string ZoomText(const OptionSet& o);

// The text of the selected volume item ("50%"), and the panning percentage (0..100).
std::string AudioVolumeText(const OptionSet& o);
double AudioPanningPercent(const OptionSet& o);

} // namespace veltrona
