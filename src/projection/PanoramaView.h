// Where the 360° view looks, and the limits that keep it on the movie, with the published
// viewer's conventions: yaw in degrees grows to the right with 0 at the centre column of the
// movie, pitch grows upward, fov is the vertical field of view. A 2:1 movie covers 360°×180°, a
// wider one 360° across and 360·H/W degrees up and down.
#pragma once

#include "options/ItemLists.h"

namespace veltrona {

enum class ViewMode {
    Classic,    // the whole view stays inside the movie and inside the vertical limit
    BlackAreas, // the view reaches both poles; what the movie does not cover shows the colour
};

struct PanoramaView {
    double yaw = 0;   // degrees, held in [-180, 180)
    double pitch = 0; // degrees
    double fov = 120; // vertical, degrees

    bool operator==(const PanoramaView&) const = default;
};

// What limits a view: the viewing mode, the vertical limit (tilt), the zoom limit and how much
// of the sphere the movie covers.
struct ViewLimits {
    ViewMode mode = ViewMode::Classic;
    double verticalLimit = 90;     // degrees, 1..90
    double zoomMax = StartZoomMax; // degrees, the largest fov
    double halfCoverage = 90;      // half the vertical angle the movie covers

    bool operator==(const ViewLimits&) const = default;
};

// Smallest fov the zoom reaches, and the largest zoom limit a perspective view can take.
constexpr double MinFov = 40;
constexpr double MaxZoomLimit = 160;

// Half the vertical angle an equirectangular frame of this size covers: 90 for 2:1 (or taller),
// 180·H/W for a wider one; 90 for an empty size.
double HalfCoverage(int width, int height);

// Yaw brought into [-180, 180).
double WrapYaw(double degrees);

// The view held inside the limits, as the viewer holds it: fov within MinFov..the largest the
// mode allows, pitch so that the view stays inside (Classic) or within ±90 (Black Areas).
PanoramaView HoldView(const PanoramaView& wanted, const ViewLimits& limits);

// The largest fov the limits allow.
double MaxFov(const ViewLimits& limits);

} // namespace veltrona
