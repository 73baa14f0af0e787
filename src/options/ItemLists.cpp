/*
 * Builds the texts of the option lists. Fixed lists are function-local statics, built once on
 * first use, while the zoom items depend on the maximum passed in. ItemAt picks an item by its
 * position, counted from 1.
 */
#include "ItemLists.h"

#include "NumberText.h"
#include "WindowSizes.h"

namespace veltrona {

const ItemList& WindowSizeItems() {
    // "01.266x200 Small": the number in two digits, the listed size and the family.
    static const ItemList items = [] {
        ItemList l;
        int n = 0;
        for (const WindowSize& size : WindowSizes()) {
            ++n;
            // Only numbers below 10 get a leading 0, so the twelfth size begins "12.".
            l.push_back((n < 10 ? "0" : "") + std::to_string(n) + "." +
                        std::to_string(size.listedWidth) + "x" + std::to_string(size.height) +
                        " " + size.family);
        }
        return l;
    }();
    return items;
}

ItemList ZoomValueItems(int zoomMax) {
    // count = whole part of (ZoomMax - 30) / 10, at most 15.
    int count = zoomMax > 30 ? (zoomMax - 30) / 10 : 0;
    if (count > 15)
        count = 15;
    ItemList items;
    for (int k = 1; k <= count; ++k)
        items.push_back(FormatNumber(10.0 * k + 30));
    return items;
}

const ItemList& YawValueItems() {
    static const ItemList items = [] {
        // " auto" comes first, then 12 angles from 0 to 330 in steps of 30, making 13 items.
        ItemList l{" auto"};
        for (int k = 0; k <= 11; ++k)
            l.push_back(" " + FormatNumber(30.0 * k) + " degree");
        return l;
    }();
    return items;
}

const ItemList& PitchValueItems() {
    static const ItemList items = {" auto", " 30 degree", " 20 degree", " 10 degree",
                                   " 0",    "-10 degree", "-20 degree", "-30 degree"};
    return items;
}

const ItemList& VerticalLimitItems() {
    static const ItemList items = {" auto",      " 40 degree", " 45 degree", " 50 degree",
                                   " 55 degree", " 60 degree", " 65 degree", " 70 degree",
                                   " 75 degree", " 80 degree", " 85 degree", " 90 degree",
                                   " manual"};
    return items;
}

const ItemList& AudioVolumeItems() {
    static const ItemList items = [] {
        ItemList l;
        // Eleven items, from 0 to 100 in steps of 10.
        for (int k = 0; k <= 10; ++k)
            l.push_back(FormatNumber(10.0 * k) + "%");
        return l;
    }();
    return items;
}

const ItemList& AudioPanningItems() {
    static const ItemList items = {"   0% Off", "  20% Pan", "  40% Pan",
                                   "  60% Pan", "  80% Pan", " 100% Max"};
    return items;
}

const ItemList& ViewModeItems() {
    static const ItemList items = {" 1.Classic", " 2.Black Areas"};
    return items;
}

const ItemList& PanningModeItems() {
    static const ItemList items = {" 1.Classic", " 2.Half Area"};
    return items;
}

std::string ItemAt(const ItemList& items, int position) {
    // Position 0, a negative position or one past the end gives an empty string; position 1 gives
    // the first item.
    if (position < 1 || static_cast<std::size_t>(position) > items.size())
        return {};
    return items[static_cast<std::size_t>(position) - 1];
}

} // namespace veltrona
