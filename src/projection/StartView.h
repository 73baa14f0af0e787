// The view a publish starts at, as the options describe it, and back: the Yaw, Pitch and Zoom
// items nearest a view the user turned to in the preview.
#pragma once

#include "ViewProjector.h"
#include "options/OptionSet.h"

namespace veltrona {

// What the options say about the 360° view: the start view (Yaw, Pitch, Zoom as fov), its limits
// (Viewing mode, Vertical limit with the manual field, ZoomMax) and its look (Black Area colour,
// Smooth filter). The view is not yet held inside the limits.
struct StartView {
    PanoramaView view;
    ViewLimits limits;
    std::uint32_t background = 0; // 0xRRGGBB
    bool smooth = false;
};

StartView StartViewOf(const OptionSet& options);

// The options with the Yaw, Pitch and Zoom lists at the items nearest the view. The yaw and pitch
// lists' " auto" items are never chosen; every other option stays as it is.
OptionSet WithNearestViewItems(const OptionSet& options, const PanoramaView& view);

} // namespace veltrona
