// Every choice the user can make about the published viewer, as one plain value. In the running
// program the controls of the main window hold these values; the window reads an OptionSet from
// its controls for an operation and writes one back into them.
#pragma once

#include "Colour.h"
#include "ItemLists.h"

#include <string>

namespace veltrona {

// Whether the controls of the main window show their hover help (menu item 145).
enum class TooltipState { Off, On };

// The state a number in the options file stands for: only 1 is on.
constexpr TooltipState TooltipStateOf(int number) {
    return number == 1 ? TooltipState::On : TooltipState::Off;
}

struct OptionSet {
    // Drop-down lists: the selected position counted from 1; 0 = no selection.
    int windowSize = 4;    // list 112
    int zoomValue = 9;     // list 116
    int yawValue = 1;      // list 118
    int pitchValue = 1;    // list 142
    int verticalLimit = 1; // list 140
    int audioVolume = 6;   // list 126
    int audioPanning = 1;  // list 157
    int viewMode = 1;      // list 147
    int panningMode = 1;   // list 184

    // Check boxes.
    bool smoothFilter = false;   // 110
    bool showControls = true;    // 111
    bool blackBorder = true;     // 121
    bool htmlCustomSize = false; // 179
    // Menu item 187: the published folder carries the Flash emulator and the page loads it.
    bool includeEmulator = false;
    // Menu item 188: the publish also writes the HTML5 page, its viewer, the MP4 and the selector.
    bool includeHtml5 = false;

    // Exclusive groups: the position of the box that is on, counted from 1; 0 = none on.
    int flashPlayer = 1; // 162..165
    int optimize = 2;    // 171..173
    int htmlQuality = 3; // 175..178

    // Text fields and the path label, as the user typed them (UTF-8).
    std::string htmlTitle;            // 131
    std::string bufferingTime = "30"; // 137, seconds
    std::string manualLimit;          // 160, the manual vertical limit
    std::string customWidth;          // 181
    std::string customHeight;         // 182
    std::string moviePath;            // path label 103

    // Colours, shown by the swatches 128 and 150.
    Colour htmlBgColor = 0;
    Colour blackAreaColor = 0;

    // Program values without a control.
    TooltipState tooltipHelp = TooltipState::On;
    int zoomMax = StartZoomMax;
    std::string loadDir;
    std::string saveDir;

    bool operator==(const OptionSet&) const = default;
};

// The values at start-up: every control at its start value, both folders the given folder.
OptionSet StartOptions(const std::string& currentFolder);

// "Options by default": every option whose row in the option table (OptionTable.h) says so back
// to its start value; the others stay as they are.
OptionSet OptionsByDefault(const OptionSet& current);

} // namespace veltrona
