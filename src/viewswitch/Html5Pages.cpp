#include "Html5Pages.h"

#include "SiteNames.h"
#include "publish/ViewerConfig.h"

#include <cmath>
#include <cstdlib>
#include <string_view>

namespace veltrona::html5 {

std::string EscapeHtml(const std::string& text) {
    // The published files' own escaping, and the quote too, for attribute values.
    std::string out;
    for (const char c : EscapeXmlText(text)) {
        if (c == '"')
            out += "&quot;";
        else
            out += c;
    }
    return out;
}

namespace {

// The address of a file beside the page: "./" first, so that no name ("tour:paris.html",
// "javascript:...") reads as a scheme, and every byte but letters, digits and a few safe marks
// percent-encoded, so that the browser asks for exactly the file's bytes.
std::string Address(const std::string& name) {
    std::string out = "./";
    for (unsigned char c : name) {
        const bool plain =
            (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
            std::string_view("-._~!$&'()*+,;=:@").find(char(c)) != std::string_view::npos;
        if (!plain) {
            static constexpr char hex[] = "0123456789ABCDEF";
            out += '%';
            out += hex[c >> 4];
            out += hex[c & 15];
        } else {
            out += char(c);
        }
    }
    return out;
}

// The address as an attribute value.
std::string Href(const std::string& name) {
    return EscapeHtml(Address(name));
}

// The address inside a script's double-quoted string.
std::string ScriptString(const std::string& name) {
    std::string out;
    for (char c : Address(name)) {
        if (c == '\\' || c == '"')
            out += '\\';
        if (c == '<')
            out += "\\x3C";
        else
            out += c;
    }
    return out;
}

// The Flash page's title as these pages write it: the same text, its character references
// shown as there, but no tag: no "</title>" can end the element early and no script can start.
std::string TitleText(const std::string& title) {
    std::string out;
    for (const char c : title) {
        if (c == '<')
            out += "&lt;";
        else if (c == '>')
            out += "&gt;";
        else
            out += c;
    }
    return out;
}

// The relative luminance of an RRGGBB colour, as contrast ratios are reckoned for the web.
double Luminance(const std::string& rrggbb) {
    if (rrggbb.size() != 6)
        return 0;
    double sum = 0;
    const double weights[] = {0.2126, 0.7152, 0.0722};
    for (int k = 0; k < 3; ++k) {
        const std::string digits = rrggbb.substr(std::size_t(2 * k), 2);
        const double c = double(std::strtoul(digits.c_str(), nullptr, 16)) / 255.0;
        sum += weights[k] * (c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4));
    }
    return sum;
}

// Text on the page colour, any colour the Flash page has: black or white, whichever stands out
// more; the weaker of the two pairs still differs by 4.58:1, so the links stay readable.
std::string InkFor(const std::string& pageColour) {
    const double l = Luminance(pageColour);
    return (l + 0.05) / 0.05 >= 1.05 / (l + 0.05) ? "000000" : "FFFFFF";
}

std::string Head(const FlashPage& flash) {
    return "<!DOCTYPE html>\n"
           "<html>\n"
           "<head>\n"
           "<meta charset=\"utf-8\">\n"
           "<meta name=\"viewport\" content=\"width=device-width, initial-scale=1\">\n"
           "<title>" +
           TitleText(flash.title) + "</title>\n";
}

} // namespace

std::string Html5PageText(const FlashPage& flash, const std::string& mp4Name,
                          const std::string& stereo) {
    const std::string w = std::to_string(flash.width), h = std::to_string(flash.height);
    std::string page = Head(flash);
    page += "<style>\n"
            "html, body { margin: 0; padding: 0; background-color: #" +
            flash.colour +
            "; }\n"
            "body { text-align: center; }\n"
            ".viewer { width: " +
            w + "px; max-width: 100%; aspect-ratio: " + w + " / " + h + "; margin: 0 auto; }\n";
    if (flash.border)
        page += ".frame { width: " + w +
                "px; max-width: calc(100% - 2px); margin: 0 auto; border: solid 1px black; }\n";
    // A screen too low for the title and the viewer (a phone held sideways): the viewer fills
    // it, so that its control panel stays in sight ("div." outweighs the viewer's own style).
    page += "@media (orientation: landscape) and (max-height: 500px) {\n"
            "  div.viewer { position: fixed; inset: 0; width: auto; max-width: none; "
            "aspect-ratio: auto; margin: 0; z-index: 1; }\n"
            "}\n";
    page += "</style>\n"
            "</head>\n"
            "<body>\n"
            "<br><br>\n" +
            TitleText(flash.title) +
            "\n"
            "<br><br>\n";
    const std::string viewer =
        "<div class=\"viewer\" data-orbview data-config=\"config.xml\" "
        "data-movie=\"" +
        EscapeHtml(mp4Name) + "\"" +
        (stereo.empty() ? "" : " data-stereo=\"" + EscapeHtml(stereo) + "\"") + "></div>";
    page += flash.border ? "<div class=\"frame\">" + viewer + "</div>\n" : viewer + "\n";
    page += "<noscript><p>This page shows a 360&deg; movie with JavaScript. <a href=\"" +
            Href(mp4Name) +
            "\">The movie itself</a></p></noscript>\n"
            "<script src=\"" +
            std::string(ViewerScriptName) +
            "\"></script>\n"
            "<br><br>\n"
            "</body>\n"
            "</html>\n";
    return page;
}

std::string SelectorPageText(const FlashPage& flash, const std::string& flashPage,
                             const std::string& html5Page) {
    std::string page = Head(flash);
    page += "<script>\n"
            "// Flash Player, or the Flash emulator Ruffle installed in the browser, plays the "
            "Flash page;\n"
            "// every other browser gets the HTML5 page.\n"
            "(function () {\n"
            "    var flash = !!window.RufflePlayer;\n"
            "    try {\n"
            "        var type = navigator.mimeTypes && "
            "navigator.mimeTypes[\"application/x-shockwave-flash\"];\n"
            "        flash = flash || !!(type && type.enabledPlugin) ||\n"
            "            !!(navigator.plugins && navigator.plugins[\"Shockwave Flash\"]);\n"
            "    } catch (e) {}\n"
            "    location.replace(flash ? \"" +
            ScriptString(flashPage) + "\" : \"" + ScriptString(html5Page) +
            "\");\n"
            "})();\n"
            "</script>\n"
            "<style>\n"
            "a:link, a:visited { color: inherit; }\n"
            "</style>\n"
            "</head>\n"
            "<body style=\"background-color: #" +
            flash.colour + "; color: #" + InkFor(flash.colour) +
            "; font-family: sans-serif; text-align: center;\">\n"
            "<p><a href=\"" +
            Href(html5Page) + "\">The 360&deg; movie (HTML5)</a> &middot; <a href=\"" +
            Href(flashPage) +
            "\">The 360&deg; movie (Flash)</a></p>\n"
            "</body>\n"
            "</html>\n";
    return page;
}

} // namespace veltrona::html5
