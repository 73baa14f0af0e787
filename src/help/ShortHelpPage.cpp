/*
 * Builds the fixed table of labels for the short help window: a heading, the instruction, the
 * Option-menu note, section headings, caption and explanation pairs for the common options, and
 * the list of output files. Two local helpers make the repeating row styles: a left-column caption
 * with a chosen edge, and an explanation strip 580 by 19 pixels placed at x 123. The table is a
 * function-local static, so it is built on the first call and every caller then shares the same
 * vector. The window adds its labels in the table's order.
 */
#include "ShortHelpPage.h"

#include "InstructionText.h"
#include "look/Captions.h"
#include "look/ControlIds.h"
#include "look/Palette.h"

namespace veltrona {

namespace {

// Grey caption with white text and a sunken edge unless told otherwise. The whole rectangle is
// passed in because the rows differ: the Pitch caption is 20 pixels tall, the others 19.
HelpLabelRow Caption(int id, QRect geometry, const char* text, HelpEdge edge = HelpEdge::Sunken) {
    return {id, geometry, text, HelpFont::Normal, palette::CaptionGrey, palette::White, edge};
}

// Only the top y varies. The captions span x 10 to 120 (10 + 110), so x 123 leaves a 3-pixel gap,
// and 123 + 580 = 703 stays inside the 710-pixel page.
HelpLabelRow Explanation(int id, int y, const char* text) {
    return {id,
            QRect(123, y, 580, 19),
            text,
            HelpFont::Normal,
            palette::LightGrey,
            palette::Black,
            HelpEdge::None};
}

} // namespace

// The static is initialised once, on the first call, and that initialisation is thread-safe; the
// returned reference stays valid for the program's lifetime.
const std::vector<HelpLabelRow>& ShortHelpLabels() {
    // Rows follow the order they are added, not their y. Audio Volume at y 290 comes before Pitch
    // at 250 and Vertical limit at 270. Row 101 has no background, so the window's grey shows
    // through. The numbered rows 100 to 103 reuse numbers of main-window commands, so a lookup in
    // the main window must skip this window's labels.
    static const std::vector<HelpLabelRow> labels = {
        {100, QRect(0, 0, 710, 38), "  Instruction:", HelpFont::Heading, palette::White,
         palette::Black, HelpEdge::None},
        {101, QRect(10, 45, 300, 72), InstructionText, HelpFont::Normal, std::nullopt,
         palette::Black, HelpEdge::None},
        {315, QRect(320, 45, 384, 72),
         " Option menu: \" Include the Flash emulator in the page\"\r"
         " puts the Ruffle emulator beside the page; \" Also make\r"
         " the HTML5 page\" adds the HTML5 page, its viewer, the\r"
         " MP4 and the selector page. Both play without Flash.",
         HelpFont::Normal, palette::LightGrey, palette::Black, HelpEdge::None},
        {102, QRect(10, 120, 300, 24), " Common options:", HelpFont::Section, palette::LightGrey,
         palette::Black, HelpEdge::None},
        Caption(ids::WindowSizeCaption, QRect(10, 150, 110, 19), captions::WindowSize),
        Explanation(303, 150,
                    " The size of flash viewer window: 266x200, 300x200, 400x300, 480x360, "
                    "600x400, 640x480, 700x300, 800x400 pixels."),
        // The two check boxes are captioned by a label here, which reads a little differently
        // from the box's own caption.
        Caption(ids::SmoothFilterBox, QRect(10, 170, 110, 19), "  Smooth Filter", HelpEdge::Static),
        Explanation(304, 170, " Use the filter for better quality of 360 video stream."),
        Caption(ids::ShowControlsBox, QRect(10, 190, 110, 19), "  Show Control", HelpEdge::Static),
        Explanation(305, 190,
                    " Show or Hide the Control's Panel (buttons, controls, etc.) in the "
                    "\"popup\" mode "),
        Caption(ids::ZoomCaption, QRect(10, 210, 110, 19), captions::Zoom),
        Explanation(306, 210, " ZOOM value for determine of Zoom control"),
        Caption(ids::YawCaption, QRect(10, 230, 110, 19), captions::Yaw),
        Explanation(307, 230,
                    " YAW value for determine of start rotation angle: 0 to 330 (360 degree), "
                    "30 degree step"),
        Caption(ids::AudioVolumeCaption, QRect(10, 290, 110, 19), captions::AudioVolume),
        Explanation(308, 290, " Audio Volume, 0 to 100%,  100% is maximum value"),
        Caption(ids::PitchCaption, QRect(10, 250, 110, 20), captions::Pitch),
        Explanation(309, 250,
                    "Position of vertical viewing: 30 to -30 degrees, 0 degree by default. Use "
                    "the \"auto\" mode for common case."),
        Caption(ids::VerticalLimitCaption, QRect(10, 270, 110, 19), captions::VerticalLimit),
        Explanation(310, 270,
                    "Limit of vertical angle: top: 50 to 90 degrees. bottom -50 to -90 degrees. "
                    "Use the \"auto\" mode for cylindrical format."),
        Caption(ids::HtmlBgColorCaption, QRect(10, 310, 110, 19), captions::HtmlBgColor),
        Explanation(311, 310, " Choose any background color for Html web page"),
        Caption(ids::HtmlTitleCaption, QRect(10, 330, 110, 19), captions::HtmlTitle),
        Explanation(312, 330, " Add any Html title for output web page"),
        Caption(ids::BufferingCaption, QRect(10, 350, 110, 19), captions::Buffering),
        Explanation(313, 350,
                    " Add a buffering time, in a seconds, time which need for buffering of video "
                    "stream in the Internet (for slow connection)."),
        {103, QRect(10, 376, 300, 24), " Output files:", HelpFont::Section, palette::LightGrey,
         palette::Black, HelpEdge::None},
        {314, QRect(10, 405, 694, 114),
         "\r  1. Html Web Page"
         "\r  2. orbview.swf"
         "\r  3. config.xml"
         "\r  4. FLV/F4V movie"
         "\r  _____________________________________________"
         "\r  Set all output files to your Web page",
         HelpFont::Normal, palette::MidGrey, palette::White, HelpEdge::None},
    };
    // Every call returns the same vector, never a copy.
    return labels;
}

} // namespace veltrona
