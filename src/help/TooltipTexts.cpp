#include "TooltipTexts.h"

namespace veltrona {

namespace {

// The acceleration boxes and the HTML quality boxes explain themselves with the same line.
const char* const kOptimizationText = "Choose solution for Flash Player optimization.";

} // namespace

const char* const EmulatorTooltipText =
    "Puts the Ruffle Flash emulator beside the page (and an FLV copy of an F4V movie), so that "
    "the page plays in every current browser without Flash.";

const std::vector<TooltipGroup>& TooltipGroups() {
    static const std::vector<TooltipGroup> groups = {
        {{112, 109},
         "Choose the size of Flash viewer window:\r"
         "266x200 pixels - Small\r"
         "300x230 pixels - Small\r"
         "400x300 pixels - Standard\r"
         "480x360 pixels - Standard\r"
         "600x400 pixels - Standard\r"
         "640x480 pixels - Standard\r"
         "700x300 pixels - Wide\r"
         "800x400 pixels - Wide"},
        {{110},
         "Choose the Smooth filter (On/Off):\r"
         "On - better quality, slower speed\r"
         "Off - faster speed, draft quality."},
        {{111},
         "Show / Hide controls:\r"
         "Show / Hide control panel, buttons, etc.\r"
         "on the viewer window."},
        {{117, 116},
         "Choose ZOOM value:\r"
         "Zooming control - from 40, up to MAX.\r"
         "By default value 70."},
        {{119, 118},
         "Choose YAW value:\r"
         "Horizontal viewing position, 0 to 360 degree.\r"
         "By default value: 0 degree."},
        {{126, 125},
         "Choose Audio volume:\r"
         "Audio volume: 0 to 100%\r"
         "By default value: 50%"},
        {{127, 128, 129},
         "Choose any background color\r"
         "for your Html web page."},
        {{131, 130},
         "Choose any <TITLE> text\r"
         "for your Html web page."},
        {{137, 136},
         "Choose a start buffering time in seconds.\r"
         "In some case, for beginning loading of 360 video stream,\r"
         "client's web page require a start's buffering time."},
        {{121}, "Choose On/OFF, black border for player window on Html web page."},
        {{147},
         "Choose a \"Classic\" viewing mode for Veltrona Flash Internet Publisher. "
         "Auto limit of vertical view for cylindrical video stream.\r"
         "Choose a \"Black Areas\" viewing mode for Veltrona Flash Internet Publisher. "
         "Full spherical viewing with top and bottom black areas."},
        {{184},
         "Choose the \"Classic\" panning mode or choose the \"Half Area\" panning mode for "
         "Veltrona Flash Internet Publisher. "},
        {{139, 140},
         "Limit of vertical angle, for spherical format:\r"
         "top: 50 to 90 degrees.\r"
         "bottom -50 to -90 degrees.\r"
         "It works only in \"Classic\" mode.\r"
         "Use the \"auto\" mode for cylindrical format."},
        {{141, 142},
         "Position of vertical viewing:\r"
         " 30 to -30 degrees, 0 degree by default\r"
         "Use the \"auto\" mode for common case."},
        {{149, 150}, "Choose any color for \"Black Areas\""},
        {{162, 163, 164, 165}, "Choose solution for Flash Player version."},
        {{171, 172, 173}, kOptimizationText},
        {{175, 176, 177, 178}, kOptimizationText},
        {{157, 156},
         "Option for Sound Direction while panning\r"
         "Left panning - increase the volume of left audio channel. "
         "Right panning - increase the volume of right audio channel."},
        {{179, 181, 182},
         "Choose a custom size of the html window\r"
         "for the Flash Player. "},
        {{160},
         "Set value of vertical angle in manual mode.\r"
         " 30 to 90 degrees"},
    };
    return groups;
}

} // namespace veltrona
