// One row per option: how it is kept in the options file, which member of the option set holds
// it, what it is, and what "Options by default" does with it. The options file (both ways), the
// command line's --set and its list of tags, and "Options by default" all read this table; the
// main window's controls name the member they show in their own rows (app/ControlsTable.cpp).
// The start value of an option is its member's initial value in OptionSet.
#pragma once

#include "OptionSet.h"

#include <cstddef>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <variant>

namespace veltrona {

// What an option is, and so how the file keeps it and reads it back.
enum class OptionKind {
    ListPosition, // int: a drop-down list's selected position counted from 1; 0 = none
    CheckBox,     // bool: kept as 1 or 0; any number but 0 reads as on
    Group,        // int: the box that is on in an exclusive group, counted from 1
    Text,         // std::string as typed; read without the blanks at both ends
    WholeSeconds, // std::string typed as a number; kept as the nearest whole number
    Colour,       // Colour: kept as "BBGGRR"
    Switch,       // TooltipState: kept as 1 or 0; only 1 reads as on
    Count,        // int: a program value; 0 or below reads as its start value
    Folder,       // std::string: a folder; kept and read without blanks, empty reads as the
                  // current folder
};

// When the file holds the option's line.
enum class Written {
    Always,
    OnlyWhenOn, // check boxes: a file saved with the option off is as it was before the option
    Never,      // held by the window only; the row has no tag
};

// What "Options by default" does with the option.
enum class OnReset { ToStart, Keep };

// The member that holds an option; its type follows from the kind.
using OptionMember = std::variant<int OptionSet::*, bool OptionSet::*, std::string OptionSet::*,
                                  Colour OptionSet::*, TooltipState OptionSet::*>;

struct OptionRow {
    std::string_view tag; // empty when the file does not keep the option
    OptionMember member;
    OptionKind kind;
    Written written;
    OnReset reset;
    // Lists and groups: how many positions there are; a position outside them reads as none
    // (lists) or leaves the group as it was (groups).
    std::size_t (*positions)() = nullptr;
    bool zeroIsFirst = false;   // lists that always keep a selection: 0 reads as position 1
    std::string_view note = {}; // written after the closing tag
};

// Every option, kept ones in the order of the options file.
std::span<const OptionRow> OptionRows();

// The row of a tag (as the file spells it), or nullptr.
const OptionRow* OptionRowOfTag(std::string_view tag);

// The row of a member, or nullptr.
const OptionRow* OptionRowOf(const OptionMember& member);

// The text the file holds for the option, without its tags; nothing when the file leaves the
// option out.
std::optional<std::string> OptionFileValue(const OptionRow& row, const OptionSet& o);

// Puts a value as the file holds it into o, by the row's reading rule.
void ApplyOptionFileValue(const OptionRow& row, std::string_view value, OptionSet& o,
                          const std::string& currentFolder);

// Sets the option of one row back to its value in `from`.
void CopyOption(const OptionRow& row, const OptionSet& from, OptionSet& to);

} // namespace veltrona
