/*
 * Holds the option table as one constexpr array, together with the functions that read it: lookups
 * by tag or by member, the text a row's value takes in the options file, the reverse reading rule,
 * and a copy of one member between sets. Each row points at an OptionSet member through a variant
 * of member pointers. A compile-time check proves that each row's kind matches its member's type,
 * so every Member call made by a kind's case gets the pointer the variant holds. List and group
 * rows also carry a size function, which is used when a value is read.
 */
#include "OptionTable.h"

#include "Blanks.h"
#include "ExclusiveGroup.h"
#include "ItemLists.h"
#include "NumberText.h"

#include <array>

namespace veltrona {

namespace {

using K = OptionKind;
using W = Written;
using R = OnReset;
using S = OptionSet;

// Rows hold these functions rather than numbers, so a list's length is taken from its item list
// each time a value is read.
template <const ItemList& (*Items)()> std::size_t ListSize() {
    return Items().size();
}
// The table measures the zoom list built with StartZoomMax, the same list ZoomText reads from,
// whatever zoomMax an option set holds.
std::size_t ZoomListSize() {
    return ZoomValueItems(StartZoomMax).size();
}
template <ExclusiveGroup Group> std::size_t GroupSize() {
    return static_cast<std::size_t>(ShapeOf(Group).count);
}

// clang-format off
constexpr std::array Rows = {
    OptionRow{"WINDOW", &S::windowSize, K::ListPosition, W::Always, R::ToStart, ListSize<WindowSizeItems>},
    OptionRow{"SMOOTH", &S::smoothFilter, K::CheckBox, W::Always, R::ToStart},
    OptionRow{"CONTROLS", &S::showControls, K::CheckBox, W::Always, R::ToStart},
    OptionRow{"ZOOM", &S::zoomValue, K::ListPosition, W::Always, R::ToStart, ZoomListSize},
    OptionRow{"YAW", &S::yawValue, K::ListPosition, W::Always, R::ToStart, ListSize<YawValueItems>},
    OptionRow{"PITCH", &S::pitchValue, K::ListPosition, W::Always, R::ToStart, ListSize<PitchValueItems>},
    OptionRow{"TILT", &S::verticalLimit, K::ListPosition, W::Always, R::ToStart, ListSize<VerticalLimitItems>},
    OptionRow{"AUDIO", &S::audioVolume, K::ListPosition, W::Always, R::ToStart, ListSize<AudioVolumeItems>},
    OptionRow{"HTMLBGCOLOR", &S::htmlBgColor, K::Colour, W::Always, R::ToStart},
    OptionRow{"HTMLTITLE", &S::htmlTitle, K::Text, W::Always, R::ToStart},
    OptionRow{"STARTBUFFERINGTIME", &S::bufferingTime, K::WholeSeconds, W::Always, R::ToStart},
    OptionRow{"BORDER", &S::blackBorder, K::CheckBox, W::Always, R::ToStart},
    OptionRow{"VIEWMODE", &S::viewMode, K::ListPosition, W::Always, R::ToStart, ListSize<ViewModeItems>, true, "  //   1 - classic, 2 - black areas"},
    OptionRow{"PANNINGMODE", &S::panningMode, K::ListPosition, W::Always, R::ToStart, ListSize<PanningModeItems>, true, "  //   1 - classic, 2 - Half Area"},
    OptionRow{"BLACKAREACOLOR", &S::blackAreaColor, K::Colour, W::Always, R::ToStart},
    OptionRow{"FLASHPLAYER", &S::flashPlayer, K::Group, W::Always, R::ToStart, GroupSize<ExclusiveGroup::FlashPlayer>},
    OptionRow{"OPTIMIZE", &S::optimize, K::Group, W::Always, R::ToStart, GroupSize<ExclusiveGroup::Optimize>},
    OptionRow{"HTML_QUALITY", &S::htmlQuality, K::Group, W::Always, R::ToStart, GroupSize<ExclusiveGroup::HtmlQuality>},
    OptionRow{"TOOLTIPHELP", &S::tooltipHelp, K::Switch, W::Always, R::Keep},
    OptionRow{"BALANCE", &S::audioPanning, K::ListPosition, W::Always, R::ToStart, ListSize<AudioPanningItems>, true},
    OptionRow{"ZOOMMAX", &S::zoomMax, K::Count, W::Always, R::Keep},
    OptionRow{"LOADDIR", &S::loadDir, K::Folder, W::Always, R::Keep},
    OptionRow{"SAVEDIR", &S::saveDir, K::Folder, W::Always, R::Keep},
    OptionRow{"EMULATOR", &S::includeEmulator, K::CheckBox, W::OnlyWhenOn, R::Keep},
    OptionRow{"HTML5", &S::includeHtml5, K::CheckBox, W::OnlyWhenOn, R::Keep},
    // Held by the window only.
    OptionRow{"", &S::htmlCustomSize, K::CheckBox, W::Never, R::Keep},
    OptionRow{"", &S::customWidth, K::Text, W::Never, R::Keep},
    OptionRow{"", &S::customHeight, K::Text, W::Never, R::Keep},
    OptionRow{"", &S::manualLimit, K::Text, W::Never, R::Keep},
    OptionRow{"", &S::moviePath, K::Text, W::Never, R::ToStart},
};
// clang-format on

// A row's kind fits its member's type, it has a tag exactly when the file keeps it, and only a
// check box is left out when off. (That lists and groups know their positions is checked by the
// option table's test: a function's address is no constant in the sanitizer build.)
consteval bool RowsFit() {
    for (const OptionRow& row : Rows) {
        bool fits = false;
        switch (row.kind) {
        case K::ListPosition:
        case K::Group:
        case K::Count:
            fits = std::holds_alternative<int S::*>(row.member);
            break;
        case K::CheckBox:
            fits = std::holds_alternative<bool S::*>(row.member);
            break;
        case K::Text:
        case K::WholeSeconds:
        case K::Folder:
            fits = std::holds_alternative<std::string S::*>(row.member);
            break;
        case K::Colour:
            fits = std::holds_alternative<Colour S::*>(row.member);
            break;
        case K::Switch:
            fits = std::holds_alternative<TooltipState S::*>(row.member);
            break;
        }
        // A tag and Never go together both ways: a tagged row that is never written, or an
        // untagged row that is written, fails the build; e.g. the untagged custom size rows must
        // stay Never.
        if (!fits || row.tag.empty() != (row.written == W::Never) ||
            (row.written == W::OnlyWhenOn && row.kind != K::CheckBox))
            return false;
    }
    return true;
}
static_assert(RowsFit(), "an option row does not fit its member");

// Picks the pointer of type T out of the variant; the kind switch in each caller chooses T, and
// RowsFit ensures it is the type the row holds.
template <typename T> T& Member(const OptionRow& row, OptionSet& o) {
    return o.*std::get<T S::*>(row.member);
}
template <typename T> const T& Member(const OptionRow& row, const OptionSet& o) {
    return o.*std::get<T S::*>(row.member);
}

std::string Flag(bool on) {
    return on ? "1" : "0";
}

} // namespace

std::span<const OptionRow> OptionRows() {
    return Rows;
}

// An empty tag matches nothing, so the untagged window-only rows can never be found by tag.
const OptionRow* OptionRowOfTag(std::string_view tag) {
    for (const OptionRow& row : Rows)
        if (!tag.empty() && row.tag == tag)
            return &row;
    return nullptr;
}

// Variant equality compares the alternative first and then the pointer, so a member is found only
// through a pointer of the same type to the same member.
const OptionRow* OptionRowOf(const OptionMember& member) {
    for (const OptionRow& row : Rows)
        if (row.member == member)
            return &row;
    return nullptr;
}

std::optional<std::string> OptionFileValue(const OptionRow& row, const OptionSet& o) {
    // OnlyWhenOn rows give nothing while off, so a set with the emulator off yields no EMULATOR
    // line.
    if (row.written == W::Never || (row.written == W::OnlyWhenOn && !Member<bool>(row, o)))
        return std::nullopt;
    switch (row.kind) {
    case K::ListPosition:
    case K::Group:
    case K::Count:
        return std::to_string(Member<int>(row, o));
    case K::CheckBox:
        return Flag(Member<bool>(row, o));
    case K::Text:
        return Member<std::string>(row, o);
    case K::WholeSeconds:
        // E.g. a buffering time typed " 12.5 " is written as 12 and "13.5" as 14; a text with no
        // number is written as 0.
        return std::to_string(RoundHalfEven(ReadNumber(Member<std::string>(row, o))));
    case K::Folder:
        return TrimBlanks(Member<std::string>(row, o));
    case K::Colour:
        return ColourToHeldText(Member<Colour>(row, o));
    case K::Switch:
        return Flag(Member<TooltipState>(row, o) == TooltipState::On);
    }
    // Reached only by a kind outside the enum's listed values.
    return std::nullopt;
}

void ApplyOptionFileValue(const OptionRow& row, std::string_view value, OptionSet& o,
                          const std::string& currentFolder) {
    // The number is read once for every kind; the text, folder and colour kinds do not use it.
    const int number = ReadWholeNumber(value);
    switch (row.kind) {
    case K::ListPosition: {
        // E.g. BALANCE 0 becomes position 1, while WINDOW 0 stays 0 and so selects nothing; so
        // does a position past the list's end, such as 99.
        const int n = (row.zeroIsFirst && number == 0) ? 1 : number;
        const bool listed = n >= 1 && static_cast<std::size_t>(n) <= row.positions();
        Member<int>(row, o) = listed ? n : 0;
        return;
    }
    case K::Group: {
        // 0 is the first box; a number outside the group leaves it as it was.
        const int n = number == 0 ? 1 : number;
        if (n >= 1 && static_cast<std::size_t>(n) <= row.positions())
            Member<int>(row, o) = n;
        return;
    }
    case K::Count:
        // The member of a fresh OptionSet is its start value, so a ZoomMax of 0, of -5 or an empty
        // value becomes StartZoomMax.
        Member<int>(row, o) = number > 0 ? number : Member<int>(row, OptionSet{});
        return;
    case K::CheckBox:
        // A two-state box shows any state but 0 as checked.
        Member<bool>(row, o) = number != 0;
        return;
    case K::Text:
    case K::WholeSeconds:
        // A WholeSeconds text is kept trimmed but not rounded; rounding happens only when it is
        // written back.
        Member<std::string>(row, o) = TrimBlanks(value);
        return;
    case K::Folder: {
        std::string folder = TrimBlanks(value);
        // An empty or all-blank folder falls back to the current folder, so the folders are never
        // left empty.
        Member<std::string>(row, o) = folder.empty() ? currentFolder : std::move(folder);
        return;
    }
    case K::Colour:
        Member<Colour>(row, o) = ReadHeldColourText(value);
        return;
    case K::Switch:
        // Unlike a check box, only 1 turns hover help on; 2 or an empty value turns it off.
        Member<TooltipState>(row, o) = TooltipStateOf(number);
        return;
    }
}

void CopyOption(const OptionRow& row, const OptionSet& from, OptionSet& to) {
    // The visitor receives whichever member pointer the row holds, so one assignment covers all
    // five member types.
    std::visit([&](auto member) { to.*member = from.*member; }, row.member);
}

} // namespace veltrona
