#include "ShortHelpPage.h"

#include "InstructionText.h"

namespace veltrona {

namespace {

const QColor kWhite(255, 255, 255);
const QColor kBlack(0, 0, 0);
const QColor kLight(192, 192, 192);    // the explanations and the section headings
const QColor kCaption(85, 85, 85);     // the option names on the left
const QColor kListGrey(128, 128, 128); // the output-file list

HelpLabelRow Caption(int id, QRect geometry, const char* text, HelpEdge edge = HelpEdge::Sunken) {
    return {id, geometry, text, HelpFont::Normal, kCaption, kWhite, edge};
}

HelpLabelRow Explanation(int id, int y, const char* text) {
    return {id, QRect(123, y, 580, 19), text, HelpFont::Normal, kLight, kBlack, HelpEdge::None};
}

} // namespace

const std::vector<HelpLabelRow>& ShortHelpLabels() {
    static const std::vector<HelpLabelRow> labels = {
        {100, QRect(0, 0, 710, 38), "  Instruction:", HelpFont::Heading, kWhite, kBlack,
         HelpEdge::None},
        {101, QRect(10, 45, 300, 72), InstructionText, HelpFont::Normal, std::nullopt, kBlack,
         HelpEdge::None},
        {315, QRect(320, 45, 384, 72),
         " Option menu, \" Include the Flash emulator in the page\":\r"
         " puts the Ruffle Flash emulator (and an FLV copy of an\r"
         " F4V movie) beside the page, so that it plays in every\r"
         " current browser without Flash.",
         HelpFont::Normal, kLight, kBlack, HelpEdge::None},
        {102, QRect(10, 120, 300, 24), " Common options:", HelpFont::Section, kLight, kBlack,
         HelpEdge::None},
        Caption(109, QRect(10, 150, 110, 19), "  Window Size"),
        Explanation(303, 150,
                    " The size of flash viewer window: 266x200, 300x200, 400x300, 480x360, "
                    "600x400, 640x480, 700x300, 800x400 pixels."),
        Caption(110, QRect(10, 170, 110, 19), "  Smooth Filter", HelpEdge::Static),
        Explanation(304, 170, " Use the filter for better quality of 360 video stream."),
        Caption(111, QRect(10, 190, 110, 19), "  Show Control", HelpEdge::Static),
        Explanation(305, 190,
                    " Show or Hide the Control's Panel (buttons, controls, etc.) in the "
                    "\"popup\" mode "),
        Caption(117, QRect(10, 210, 110, 19), "  Zoom value "),
        Explanation(306, 210, " ZOOM value for determine of Zoom control"),
        Caption(119, QRect(10, 230, 110, 19), "  Yaw value "),
        Explanation(307, 230,
                    " YAW value for determine of start rotation angle: 0 to 330 (360 degree), "
                    "30 degree step"),
        Caption(125, QRect(10, 290, 110, 19), "  Audio Volume "),
        Explanation(308, 290, " Audio Volume, 0 to 100%,  100% is maximum value"),
        Caption(141, QRect(10, 250, 110, 20), "  Pitch value"),
        Explanation(309, 250,
                    "Position of vertical viewing: 30 to -30 degrees, 0 degree by default. Use "
                    "the \"auto\" mode for common case."),
        Caption(139, QRect(10, 270, 110, 19), "  Vertical angle limit"),
        Explanation(310, 270,
                    "Limit of vertical angle: top: 50 to 90 degrees. bottom -50 to -90 degrees. "
                    "Use the \"auto\" mode for cylindrical format."),
        Caption(127, QRect(10, 310, 110, 19), "  Html BGColor"),
        Explanation(311, 310, " Choose any background color for Html web page"),
        Caption(130, QRect(10, 330, 110, 19), "  Html <TITLE>"),
        Explanation(312, 330, " Add any Html title for output web page"),
        Caption(136, QRect(10, 350, 110, 19), "  Buffering time"),
        Explanation(313, 350,
                    " Add a buffering time, in a seconds, time which need for buffering of video "
                    "stream in the Internet (for slow connection)."),
        {103, QRect(10, 376, 300, 24), " Output files:", HelpFont::Section, kLight, kBlack,
         HelpEdge::None},
        {314, QRect(10, 405, 694, 114),
         "\r  1. Html Web Page"
         "\r  2. orbview.swf"
         "\r  3. config.xml"
         "\r  4. FLV/F4V movie"
         "\r  _____________________________________________"
         "\r  Set all output files to your Web page",
         HelpFont::Normal, kListGrey, kWhite, HelpEdge::None},
    };
    return labels;
}

} // namespace veltrona
