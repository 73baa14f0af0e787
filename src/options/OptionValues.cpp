/*
 * Turns selected list positions into the numbers and texts publishing uses. Each function looks up
 * the item at the position with ItemAt, which returns "" for no selection, and most of them then
 * read the item's leading number.
 */
#include "OptionValues.h"

#include "ItemLists.h"
#include "NumberText.h"

namespace veltrona {

double ItemNumber(const std::string& itemText) {
    return ReadNumber(itemText);
}

double YawDegrees(const OptionSet& o) {
    return ItemNumber(ItemAt(YawValueItems(), o.yawValue));
}

double PitchDegrees(const OptionSet& o) {
    return ItemNumber(ItemAt(PitchValueItems(), o.pitchValue));
}

double VerticalLimitDegrees(const OptionSet& o) {
    const double selected = ItemNumber(ItemAt(VerticalLimitItems(), o.verticalLimit));
    if (selected != 0.0)
        return selected;
    const double manual = ReadNumber(o.manualLimit);
    // E.g. with " auto" selected, a manual field of "25" or an empty one gives 90, while "45"
    // gives 45.
    if (manual < 30.0 || manual > 90.0)
        return 90.0;
    return manual;
}

std::string ZoomText(const OptionSet& o) {
    return ItemAt(ZoomValueItems(StartZoomMax), o.zoomValue);
}

std::string AudioVolumeText(const OptionSet& o) {
    return ItemAt(AudioVolumeItems(), o.audioVolume);
}

double AudioPanningPercent(const OptionSet& o) {
    return ItemNumber(ItemAt(AudioPanningItems(), o.audioPanning));
}

} // namespace veltrona
