/*
 * Translates between the options and the 360° view. StartViewOf reads the view, its limits and its
 * look from the option values. WithNearestViewItems turns a view back into list positions, picking
 * for each value the item whose number is nearest.
 */
#include "StartView.h"

#include "options/ItemLists.h"
#include "options/OptionValues.h"

#include <cmath>
#include <limits>

namespace veltrona {

namespace {

// The position (counted from 1) of the item whose number is nearest the value, from position
// `first` on; ties go to the earlier item.
template <typename Distance>
int NearestItem(const ItemList& items, int first, double value, Distance distance) {
    // The distance starts at infinity, so the first finite distance always wins. The strict <
    // keeps earlier items on ties. A list with fewer than `first` items returns `first`.
    int best = first;
    double bestDistance = std::numeric_limits<double>::infinity();
    for (int position = first; position <= static_cast<int>(items.size()); ++position) {
        const double d = distance(ItemNumber(ItemAt(items, position)), value);
        if (d < bestDistance) {
            best = position;
            bestDistance = d;
        }
    }
    return best;
}

} // namespace

StartView StartViewOf(const OptionSet& o) {
    StartView s;
    s.view.yaw = YawDegrees(o);
    s.view.pitch = PitchDegrees(o);
    s.view.fov = ItemNumber(ZoomText(o));
    // Only viewMode 2 gives Black Areas; any other value gives Classic.
    s.limits.mode = o.viewMode == 2 ? ViewMode::BlackAreas : ViewMode::Classic;
    s.limits.verticalLimit = VerticalLimitDegrees(o);
    // A zoomMax of zero or less falls back to StartZoomMax.
    s.limits.zoomMax = o.zoomMax > 0 ? o.zoomMax : StartZoomMax;
    s.background = static_cast<std::uint32_t>(
        Red(o.blackAreaColor) << 16 | Green(o.blackAreaColor) << 8 | Blue(o.blackAreaColor));
    s.smooth = o.smoothFilter;
    return s;
}

OptionSet WithNearestViewItems(const OptionSet& options, const PanoramaView& view) {
    OptionSet o = options;
    const auto plain = [](double item, double value) { return std::abs(item - value); };
    // Yaw distance goes around the circle. For yaw −175, item 170 is 345 away, and WrapYaw turns
    // that into −15, so 170 beats −150, which is 25 away.
    const auto around = [](double item, double value) { return std::abs(WrapYaw(item - value)); };
    // Yaw and pitch are searched from position 2 and zoom from 1. The zoom list is always built
    // with StartZoomMax.
    o.yawValue = NearestItem(YawValueItems(), 2, view.yaw, around);
    o.pitchValue = NearestItem(PitchValueItems(), 2, view.pitch, plain);
    o.zoomValue = NearestItem(ZoomValueItems(StartZoomMax), 1, view.fov, plain);
    return o;
}

} // namespace veltrona
