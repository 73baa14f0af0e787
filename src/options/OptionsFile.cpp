#include "OptionsFile.h"

#include "Blanks.h"
#include "Colour.h"
#include "ExclusiveGroup.h"
#include "ItemLists.h"
#include "NumberText.h"
#include "TextLines.h"

#include <vector>

namespace veltrona {

namespace {

constexpr const char* kHeader = "Generatad by Veltrona Flash Internet Publisher, d'not edit!";
constexpr const char* kRule = "------------------------------------------------"; // 48 hyphens

std::string TaggedLine(std::string_view tag, std::string_view value, std::string_view after = {}) {
    std::string line;
    line.reserve(2 * tag.size() + value.size() + after.size() + 5);
    line += '<';
    line += tag;
    line += '>';
    line += value;
    line += "</";
    line += tag;
    line += '>';
    line += after;
    return line;
}

std::string Number(long long n) {
    return std::to_string(n);
}

// A selected position counted from 1; a position outside the list (or none) is no selection.
int ListPosition(int n, std::size_t listSize) {
    return (n >= 1 && static_cast<std::size_t>(n) <= listSize) ? n : 0;
}

// Lists that always keep a selection when the file holds nothing: 0 is taken as the first item.
int ListPositionZeroAsFirst(int n, std::size_t listSize) {
    return ListPosition(n == 0 ? 1 : n, listSize);
}

// 0 is taken as the first box; a value outside the group leaves the group as it was, so that no
// box outside it can ever be touched.
void ApplyGroup(OptionSet& o, ExclusiveGroup group, int n) {
    if (n == 0)
        n = 1;
    if (n >= 1 && n <= ShapeOf(group).count)
        SelectExclusive(o, group, n);
}

std::string FolderOrCurrent(std::string_view value, const std::string& currentFolder) {
    std::string folder = TrimBlanks(value);
    return folder.empty() ? currentFolder : folder;
}

} // namespace

std::string FormatOptionsFile(const OptionSet& o) {
    const auto flag = [](bool on) { return Number(on ? 1 : 0); };
    std::vector<std::string> lines = {
        kHeader,
        kRule,
        TaggedLine("WINDOW", Number(o.windowSize)),
        TaggedLine("SMOOTH", flag(o.smoothFilter)),
        TaggedLine("CONTROLS", flag(o.showControls)),
        TaggedLine("ZOOM", Number(o.zoomValue)),
        TaggedLine("YAW", Number(o.yawValue)),
        TaggedLine("PITCH", Number(o.pitchValue)),
        TaggedLine("TILT", Number(o.verticalLimit)),
        TaggedLine("AUDIO", Number(o.audioVolume)),
        TaggedLine("HTMLBGCOLOR", ColourToHeldText(o.htmlBgColor)),
        TaggedLine("HTMLTITLE", o.htmlTitle),
        TaggedLine("STARTBUFFERINGTIME", Number(RoundHalfEven(ReadNumber(o.bufferingTime)))),
        TaggedLine("BORDER", flag(o.blackBorder)),
        TaggedLine("VIEWMODE", Number(o.viewMode), "  //   1 - classic, 2 - black areas"),
        TaggedLine("PANNINGMODE", Number(o.panningMode), "  //   1 - classic, 2 - Half Area"),
        TaggedLine("BLACKAREACOLOR", ColourToHeldText(o.blackAreaColor)),
        TaggedLine("FLASHPLAYER", Number(o.flashPlayer)),
        TaggedLine("OPTIMIZE", Number(o.optimize)),
        TaggedLine("HTML_QUALITY", Number(o.htmlQuality)),
        TaggedLine("TOOLTIPHELP", flag(o.tooltipHelp == 1)),
        TaggedLine("BALANCE", Number(o.audioPanning)),
        TaggedLine("ZOOMMAX", Number(o.zoomMax)),
        TaggedLine("LOADDIR", TrimBlanks(o.loadDir)),
        TaggedLine("SAVEDIR", TrimBlanks(o.saveDir)),
    };
    // Written only when on, so that a file saved with the emulator off is as it always was.
    if (o.includeEmulator)
        lines.push_back(TaggedLine("EMULATOR", "1"));
    return JoinLinesCrLf(lines);
}

std::string_view TagValue(std::string_view text, std::string_view tag) {
    // Two forward scans, each linear in the text: the opening tag, then the closing tag after it.
    std::string open;
    open.reserve(tag.size() + 2);
    open += '<';
    open += tag;
    open += '>';
    const auto start = text.find(open);
    if (start == std::string_view::npos)
        return {};
    const auto valueStart = start + open.size();
    std::string close = "</";
    close += tag;
    close += '>';
    const auto end = text.find(close, valueStart);
    if (end == std::string_view::npos)
        return text.substr(valueStart);
    return text.substr(valueStart, end - valueStart);
}

void ApplyOptionsText(std::string_view text, OptionSet& o, const std::string& currentFolder) {
    const auto number = [text](std::string_view tag) {
        return ReadWholeNumber(TagValue(text, tag));
    };
    const auto value = [text](std::string_view tag) { return TagValue(text, tag); };

    o.windowSize = ListPosition(number("WINDOW"), WindowSizeItems().size());
    // A check state is set as stored; a two-state box shows any state but 0 as checked.
    o.smoothFilter = number("SMOOTH") != 0;
    o.showControls = number("CONTROLS") != 0;
    o.zoomValue = ListPosition(number("ZOOM"), ZoomValueItems(StartZoomMax).size());
    o.yawValue = ListPosition(number("YAW"), YawValueItems().size());
    o.pitchValue = ListPosition(number("PITCH"), PitchValueItems().size());
    o.verticalLimit = ListPosition(number("TILT"), VerticalLimitItems().size());
    o.audioVolume = ListPosition(number("AUDIO"), AudioVolumeItems().size());
    o.htmlBgColor = ReadHeldColourText(value("HTMLBGCOLOR"));
    o.htmlTitle = TrimBlanks(value("HTMLTITLE"));
    o.bufferingTime = TrimBlanks(value("STARTBUFFERINGTIME"));
    o.blackBorder = number("BORDER") != 0;
    o.viewMode = ListPositionZeroAsFirst(number("VIEWMODE"), ViewModeItems().size());
    o.panningMode = ListPositionZeroAsFirst(number("PANNINGMODE"), PanningModeItems().size());
    o.blackAreaColor = ReadHeldColourText(value("BLACKAREACOLOR"));
    ApplyGroup(o, ExclusiveGroup::FlashPlayer, number("FLASHPLAYER"));
    ApplyGroup(o, ExclusiveGroup::Optimize, number("OPTIMIZE"));
    ApplyGroup(o, ExclusiveGroup::HtmlQuality, number("HTML_QUALITY"));
    o.tooltipHelp = number("TOOLTIPHELP");
    o.audioPanning = ListPositionZeroAsFirst(number("BALANCE"), AudioPanningItems().size());
    const int zoomMax = number("ZOOMMAX");
    o.zoomMax = zoomMax > 0 ? zoomMax : StartZoomMax;
    o.loadDir = FolderOrCurrent(value("LOADDIR"), currentFolder);
    o.saveDir = FolderOrCurrent(value("SAVEDIR"), currentFolder);
    // A file without the line (every file saved with it off, and older files) means off.
    o.includeEmulator = number("EMULATOR") != 0;
}

bool SaveWanted(const OptionSet& o) {
    return !TrimBlanks(o.moviePath).empty();
}

} // namespace veltrona
