/*
 * Holds the fixed hover-help texts. A switch gives the text of the two Option-menu check items,
 * and a table pairs each text with the control IDs that share it. The table is a function-local
 * static built on the first call. AttachTooltips walks it in order and attaches each text to each
 * listed ID. Because a control keeps the first text it is given, a control listed twice would keep
 * only the earlier group's text. Line breaks are single carriage returns, which TipLines splits
 * on.
 */
#include "TooltipTexts.h"

#include "look/ControlIds.h"

namespace veltrona {

namespace {

// The acceleration boxes and the HTML quality boxes explain themselves with the same line.
const char* const kOptimizationText = "Choose solution for Flash Player optimization.";

} // namespace

// The returned pointers are string literals, so they stay valid for the whole program.
const char* MenuItemTooltipText(int commandId) {
    switch (commandId) {
    case ids::IncludeEmulator:
        return "Puts the Ruffle Flash emulator beside the page (and an FLV copy of an F4V movie), "
               "so that the page plays in every current browser without Flash.";
    case ids::IncludeHtml5:
        return "Also writes the HTML5 page with its viewer orbview.js, the movie as MP4 and the "
               "selector page beside the page, so that the movie plays in every current browser, "
               "phones included, without Flash.";
    // Any other command has no tooltip, and callers must handle nullptr.
    default:
        return nullptr;
    }
}

// The order of IDs inside a group is the order the controls are attached, which is also what
// TooltipControls reports. For example, the first group attaches the list 112 before its caption
// 109, while the Zoom group puts the caption first. Texts such as "<TITLE>" appear as written,
// because the balloon draws plain text. Lines wider than 300 pixels, such as the view-mode text,
// are wrapped by the balloon.
const std::vector<TooltipGroup>& TooltipGroups() {
    static const std::vector<TooltipGroup> groups = {
        {{ids::WindowSizeList, ids::WindowSizeCaption},
         "Choose the size of Flash viewer window:\r"
         "266x200 pixels - Small\r"
         "300x230 pixels - Small\r"
         "400x300 pixels - Standard\r"
         "480x360 pixels - Standard\r"
         "600x400 pixels - Standard\r"
         "640x480 pixels - Standard\r"
         "700x300 pixels - Wide\r"
         "800x400 pixels - Wide"},
        {{ids::SmoothFilterBox},
         "Choose the Smooth filter (On/Off):\r"
         "On - better quality, slower speed\r"
         "Off - faster speed, draft quality."},
        {{ids::ShowControlsBox},
         "Show / Hide controls:\r"
         "Show / Hide control panel, buttons, etc.\r"
         "on the viewer window."},
        {{ids::ZoomCaption, ids::ZoomList},
         "Choose ZOOM value:\r"
         "Zooming control - from 40, up to MAX.\r"
         "By default value 70."},
        {{ids::YawCaption, ids::YawList},
         "Choose YAW value:\r"
         "Horizontal viewing position, 0 to 360 degree.\r"
         "By default value: 0 degree."},
        {{ids::AudioVolumeList, ids::AudioVolumeCaption},
         "Choose Audio volume:\r"
         "Audio volume: 0 to 100%\r"
         "By default value: 50%"},
        {{ids::HtmlBgColorCaption, ids::HtmlBgColorSwatch, ids::HtmlBgColorButton},
         "Choose any background color\r"
         "for your Html web page."},
        {{ids::HtmlTitleField, ids::HtmlTitleCaption},
         "Choose any <TITLE> text\r"
         "for your Html web page."},
        {{ids::BufferingField, ids::BufferingCaption},
         "Choose a start buffering time in seconds.\r"
         "In some case, for beginning loading of 360 video stream,\r"
         "client's web page require a start's buffering time."},
        {{ids::BlackBorderBox}, "Choose On/OFF, black border for player window on Html web page."},
        {{ids::ViewModeList},
         "Choose a \"Classic\" viewing mode for Veltrona Flash Internet Publisher. "
         "Auto limit of vertical view for cylindrical video stream.\r"
         "Choose a \"Black Areas\" viewing mode for Veltrona Flash Internet Publisher. "
         "Full spherical viewing with top and bottom black areas."},
        {{ids::PanningModeList},
         "Choose the \"Classic\" panning mode or choose the \"Half Area\" panning mode for "
         "Veltrona Flash Internet Publisher. "},
        {{ids::VerticalLimitCaption, ids::VerticalLimitList},
         "Limit of vertical angle, for spherical format:\r"
         "top: 50 to 90 degrees.\r"
         "bottom -50 to -90 degrees.\r"
         "It works only in \"Classic\" mode.\r"
         "Use the \"auto\" mode for cylindrical format."},
        {{ids::PitchCaption, ids::PitchList},
         "Position of vertical viewing:\r"
         " 30 to -30 degrees, 0 degree by default\r"
         "Use the \"auto\" mode for common case."},
        {{ids::BlackAreaColorButton, ids::BlackAreaColorSwatch},
         "Choose any color for \"Black Areas\""},
        {{ids::FlashPlayerBox, ids::AirStandardBox, ids::AirForAndroidBox, ids::FlashLiteBox},
         "Choose solution for Flash Player version."},
        {{ids::NoAccelerationBox, ids::DirectAccelerationBox, ids::GpuAccelerationBox},
         kOptimizationText},
        {{ids::LowQualityBox, ids::MediumQualityBox, ids::HighQualityBox, ids::BestQualityBox},
         kOptimizationText},
        {{ids::AudioPanningList, ids::AudioPanningCaption},
         "Option for Sound Direction while panning\r"
         "Left panning - increase the volume of left audio channel. "
         "Right panning - increase the volume of right audio channel."},
        {{ids::CustomSizeBox, ids::CustomWidthField, ids::CustomHeightField},
         "Choose a custom size of the html window\r"
         "for the Flash Player. "},
        {{ids::ManualLimitField},
         "Set value of vertical angle in manual mode.\r"
         " 30 to 90 degrees"},
    };
    // Every call returns the same vector. The two groups that share kOptimizationText each get
    // their own QString when attached.
    return groups;
}

} // namespace veltrona
