#include "PanoramaView.h"

#include <algorithm>
#include <cmath>

namespace veltrona {

namespace {

// The top edge of what a Classic view may show: the vertical limit or the movie's top edge.
double Top(const ViewLimits& limits) {
    return std::min(std::clamp(limits.verticalLimit, 1.0, 90.0),
                    std::clamp(limits.halfCoverage, 1.0, 90.0));
}

double ZoomLimit(const ViewLimits& limits) {
    return std::clamp(limits.zoomMax, MinFov, MaxZoomLimit);
}

} // namespace

double HalfCoverage(int width, int height) {
    if (width <= 0 || height <= 0)
        return 90;
    return std::min(180.0, 360.0 * height / width) / 2;
}

double WrapYaw(double degrees) {
    double a = std::fmod(degrees + 180, 360);
    if (a < 0)
        a += 360;
    return a - 180;
}

double MaxFov(const ViewLimits& limits) {
    if (limits.mode == ViewMode::BlackAreas)
        return ZoomLimit(limits);
    return std::min(ZoomLimit(limits), 2 * Top(limits));
}

PanoramaView HoldView(const PanoramaView& wanted, const ViewLimits& limits) {
    const double maxFov = MaxFov(limits);
    const double minFov = std::min(MinFov, maxFov);
    PanoramaView v;
    v.fov = std::clamp(std::isfinite(wanted.fov) ? wanted.fov : maxFov, minFov, maxFov);
    const double pitch = std::isfinite(wanted.pitch) ? wanted.pitch : 0;
    if (limits.mode == ViewMode::BlackAreas) {
        v.pitch = std::clamp(pitch, -90.0, 90.0);
    } else {
        // The top and bottom edges of a perspective view reach their extreme elevation on the
        // centre column, so pitch ± fov/2 is the exact bound whatever the window's shape.
        const double room = Top(limits) - v.fov / 2;
        v.pitch = std::clamp(pitch, -room, room);
    }
    v.yaw = WrapYaw(std::isfinite(wanted.yaw) ? wanted.yaw : 0);
    return v;
}

} // namespace veltrona
