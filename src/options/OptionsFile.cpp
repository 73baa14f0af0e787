#include "OptionsFile.h"

#include "Blanks.h"
#include "Colour.h"
#include "ExclusiveGroup.h"
#include "ItemLists.h"
#include "NumberText.h"
#include "TextLines.h"
#include "Utf8Text.h"

#include <vector>

namespace veltrona {

namespace {

constexpr const char* kHeader = "Generatad by Veltrona Flash Internet Publisher, d'not edit!";
constexpr const char* kRule = "------------------------------------------------"; // 48 hyphens
constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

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

bool IsTagLetter(char ch) {
    return (ch >= 'A' && ch <= 'Z') || (ch >= 'a' && ch <= 'z') || (ch >= '0' && ch <= '9') ||
           ch == '_';
}

// Reads the options of one line (its LF removed): an opening tag at the start (after blanks),
// its value up to the last closing tag of the same name on the line (or to the line's end),
// then possibly the next option right after that closing tag. A tag inside a value belongs to
// the value. Linear in the line: the last place of every closing tag is found in one pass.
void ReadLine(std::string_view line, std::map<std::string_view, std::string_view>& values) {
    while (!line.empty() && line.back() == '\r')
        line.remove_suffix(1);
    std::map<std::string_view, std::size_t> lastClosing; // tag name -> offset of its "</"
    for (std::size_t at = line.find("</"); at != std::string_view::npos;
         at = line.find("</", at + 2)) {
        std::size_t end = at + 2;
        while (end < line.size() && IsTagLetter(line[end]))
            ++end;
        if (end > at + 2 && end < line.size() && line[end] == '>')
            lastClosing[line.substr(at + 2, end - at - 2)] = at;
    }
    std::size_t at = 0;
    for (;;) {
        while (at < line.size() && (line[at] == ' ' || line[at] == '\t'))
            ++at;
        if (at >= line.size() || line[at] != '<')
            return;
        std::size_t nameEnd = at + 1;
        while (nameEnd < line.size() && IsTagLetter(line[nameEnd]))
            ++nameEnd;
        if (nameEnd == at + 1 || nameEnd >= line.size() || line[nameEnd] != '>')
            return;
        const std::string_view tag = line.substr(at + 1, nameEnd - at - 1);
        const std::size_t valueStart = nameEnd + 1;
        const auto closing = lastClosing.find(tag);
        if (closing == lastClosing.end() || closing->second < valueStart) {
            values.emplace(tag, line.substr(valueStart)); // the first place of a tag counts
            return;
        }
        values.emplace(tag, line.substr(valueStart, closing->second - valueStart));
        at = closing->second + tag.size() + 3; // past "</" tag ">"
    }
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
        TaggedLine("TOOLTIPHELP", flag(o.tooltipHelp == TooltipState::On)),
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

std::map<std::string_view, std::string_view> TaggedValues(std::string_view text) {
    std::map<std::string_view, std::string_view> values;
    std::size_t lineStart = 0;
    while (lineStart < text.size()) {
        std::size_t lineEnd = text.find('\n', lineStart);
        if (lineEnd == std::string_view::npos)
            lineEnd = text.size();
        ReadLine(text.substr(lineStart, lineEnd - lineStart), values);
        lineStart = lineEnd + 1;
    }
    return values;
}

std::string_view TagValue(std::string_view text, std::string_view tag) {
    const auto values = TaggedValues(text);
    const auto found = values.find(tag);
    return found == values.end() ? std::string_view() : found->second;
}

void ApplyOptionsText(std::string_view bytes, OptionSet& o, const std::string& currentFolder) {
    std::string_view text = bytes;
    if (text.starts_with(kByteOrderMark))
        text.remove_prefix(kByteOrderMark.size());
    const std::string utf8 = Utf8OrLatin1(text);
    const auto values = TaggedValues(utf8);
    const auto value = [&values](std::string_view tag) {
        const auto found = values.find(tag);
        return found == values.end() ? std::string_view() : found->second;
    };
    const auto number = [&value](std::string_view tag) { return ReadWholeNumber(value(tag)); };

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
    o.tooltipHelp = TooltipStateOf(number("TOOLTIPHELP"));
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
