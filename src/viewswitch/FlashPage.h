// What viewswitch takes over from the Flash page the publisher wrote: its title, background
// colour, viewer size and border.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace veltrona::html5 {

struct FlashPage {
    std::string title;             // as it stands in the page, markup included
    std::string colour = "000000"; // RRGGBB, upper-case
    int width = 640;
    int height = 480;
    bool border = false;
};

// Reads the page text; nothing when it does not embed orbview.swf (it is not a published page,
// or it is one of the pages viewswitch writes). A size or colour the page does not give in
// numbers keeps the value above.
std::optional<FlashPage> ReadFlashPage(std::string_view html);

} // namespace veltrona::html5
