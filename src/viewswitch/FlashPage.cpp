/*
 * Pulls the viewer settings out of a published Flash page by searching its text for fixed markers
 * rather than parsing HTML. ReadFlashPage requires the orbview.swf object first. It then takes the
 * title line, the background colour, the width and height inside that object tag and the border
 * style, keeping FlashPage's defaults where a marker is missing or its value is unreadable.
 */
#include "FlashPage.h"

#include <algorithm>
#include <cctype>
#include <charconv>

namespace veltrona::html5 {

namespace {

std::string_view After(std::string_view text, std::string_view mark) {
    const size_t at = text.find(mark);
    return at == std::string_view::npos ? std::string_view() : text.substr(at + mark.size());
}

// The whole number at the start of text (blanks and quotes before it skipped); 0 when none.
int LeadingNumber(std::string_view text) {
    while (!text.empty() && (text.front() == ' ' || text.front() == '"' || text.front() == '\''))
        text.remove_prefix(1);
    int v = 0;
    const auto [p, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
    // Only 1 to 10000 is accepted, and from_chars stops at the first non-digit, so width="640"
    // reads 640.
    return ec == std::errc() && v > 0 && v <= 10000 ? v : 0;
}

} // namespace

std::optional<FlashPage> ReadFlashPage(std::string_view html) {
    constexpr std::string_view embed = "data=\"orbview.swf\"";
    const size_t object = html.find(embed);
    if (object == std::string_view::npos)
        return std::nullopt;
    FlashPage page;

    // The publisher writes the title whole on one line; a title that holds "</title>" itself
    // runs to the last one on that line.
    const size_t open = html.find("<title>");
    if (open != std::string_view::npos) {
        // A missing newline gives npos, so the line runs to the end of the text; the title starts
        // 7 characters in, just past "<title>".
        const std::string_view line = html.substr(open, html.find('\n', open) - open);
        const size_t close = line.rfind("</title>");
        if (close != std::string_view::npos && close >= 7)
            page.title = std::string(line.substr(7, close - 7));
    }

    std::string_view colour = After(html, "background-COLOR:");
    while (!colour.empty() && colour.front() == ' ')
        colour.remove_prefix(1);
    colour = colour.substr(0, colour.find(';'));
    // The marker matches with its case, and the value must be exactly six hex digits before the
    // ';', so "ff8000" becomes "FF8000".
    if (colour.size() == 6 && std::all_of(colour.begin(), colour.end(),
                                          [](unsigned char c) { return std::isxdigit(c) != 0; })) {
        page.colour = std::string(colour);
        std::transform(page.colour.begin(), page.colour.end(), page.colour.begin(),
                       [](unsigned char c) { return std::toupper(c); });
    }

    // Sizes are read only up to the object tag's '>', and are taken only as a pair.
    const std::string_view tag = html.substr(object, html.find('>', object) - object);
    const int w = LeadingNumber(After(tag, "width="));
    const int h = LeadingNumber(After(tag, "height="));
    if (w > 0 && h > 0) {
        page.width = w;
        page.height = h;
    }
    page.border = html.find("border: solid 1px black;") != std::string_view::npos;
    return page;
}

} // namespace veltrona::html5
