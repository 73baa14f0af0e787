// The fixed page of the short help window: its labels in the order they are added.
#pragma once

#include <QColor>
#include <QRect>
#include <optional>
#include <vector>

namespace veltrona {

enum class HelpFont { Normal, Heading, Section }; // Normal: the window's own font
enum class HelpEdge { None, Sunken, Static };

struct HelpLabelRow {
    int id;
    QRect geometry;
    const char* text; // UTF-8; lines joined by a carriage return
    HelpFont font;
    std::optional<QColor> background; // none: the window's grey shows through
    QColor textColour;
    HelpEdge edge;
};

const std::vector<HelpLabelRow>& ShortHelpLabels();

// The close button, below the page.
constexpr int ShortHelpExitId = 108;
constexpr QRect ShortHelpExitGeometry(645, 490, 50, 20);
constexpr int ShortHelpWidth = 710;
constexpr int ShortHelpHeight = 528;

} // namespace veltrona
