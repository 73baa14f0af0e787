// The controls of the main window, in creation order: kind, ID, caption, place, colours, style.
#pragma once

#include "options/ItemLists.h"
#include "options/OptionTable.h"

#include <QColor>
#include <QRect>
#include <optional>
#include <vector>

namespace veltrona {

enum class ControlKind { Label, Button, CheckBox, Frame, List, Field, Player };

enum ControlFlag : unsigned {
    Centred = 1u << 0,
    Sunken = 1u << 1,     // sunken edge
    StaticEdge = 1u << 2, // thin sunken edge
    Bordered = 1u << 3,   // thin line around the control
    DigitsOnly = 1u << 4,
    TitleFont = 1u << 5,
    InstructionFont = 1u << 6,
    Flat = 1u << 7,
    Notify = 1u << 8, // a label that reports clicks
    Sorted = 1u << 9,
    VScroll = 1u << 10,
    OwnerDrawn = 1u << 11,
    WordWrap = 1u << 12,  // a label whose lines break at its width
    Swatch = 1u << 13,    // a label that shows a colour option
    MoviePath = 1u << 14, // the label that shows the movie's path, shortened to fit
};

struct ControlRow {
    int id;
    ControlKind kind;
    const char* caption;              // UTF-8; for lists, unused
    QRect geometry;                   // for lists, the height is that of the open list
    std::optional<QColor> background; // none: transparent (labels) or the system's colour
    std::optional<QColor> text;
    unsigned flags;
    const ItemList* (*items)(); // lists only
    // The option the control shows, when it shows one. The boxes of an exclusive group all name
    // the group's option; a box's place among them is its position in the group.
    std::optional<OptionMember> option = {};
};

const std::vector<ControlRow>& MainWindowControls();

// The caption that names a control which shows no caption of its own (a list, a field, a colour
// swatch): the label or check box beside it, and what the control is of it when the caption
// names more than one ("width"), else empty. Screen readers read the control by this name.
struct CaptionOfControl {
    int controlId;
    int captionId;
    const char* part; // UTF-8, empty when the control is the whole caption
};

const std::vector<CaptionOfControl>& ControlCaptions();

// A box of an exclusive group: the group's option, and the box's position in it (counted from 1).
struct GroupBox {
    int OptionSet::*option;
    int position;
};
std::optional<GroupBox> GroupBoxOf(int controlId);

// The height of a closed drop-down list.
constexpr int ClosedListHeight = 20;

} // namespace veltrona
