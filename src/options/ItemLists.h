// The fixed item lists of the option drop-down lists, in the order the user sees them.
#pragma once

#include <string>
#include <vector>

namespace veltrona {

using ItemList = std::vector<std::string>;

const ItemList& WindowSizeItems();    // "01.266x200 Small" ... "13.1200x720 Net"
ItemList ZoomValueItems(int zoomMax); // "40", "50", ... up to zoomMax, at most 15 items
const ItemList& YawValueItems();      // " auto", " 0 degree" ... " 330 degree"
const ItemList& PitchValueItems();    // " auto", " 30 degree" ... "-30 degree"
const ItemList& VerticalLimitItems(); // " auto", " 40 degree" ... " 90 degree", " manual"
const ItemList& AudioVolumeItems();   // "0%" ... "100%"
const ItemList& AudioPanningItems();  // "   0% Off" ... " 100% Max"
const ItemList& ViewModeItems();      // " 1.Classic", " 2.Black Areas"
const ItemList& PanningModeItems();   // " 1.Classic", " 2.Half Area"

// ZoomMax at start, the one place of that number: the zoom list that the main window is built
// with runs from "40" to it.
constexpr int StartZoomMax = 130;

// The item at a position counted from 1, or "" when the position is outside the list.
std::string ItemAt(const ItemList& items, int position);

} // namespace veltrona
