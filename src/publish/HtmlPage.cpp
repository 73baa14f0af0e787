/*
 * Builds the published HTML page around the viewer orbview.swf as a list of indented lines joined
 * with CR LF. The movie is embedded in two nested object elements. The outer one names the Flash
 * control by class id. The inner one names it by MIME type and sits inside conditional comments,
 * so Internet Explorer uses the outer one and other browsers the inner one. The emulator scripts
 * and the viewport tag are added only when the emulator is included, and the bordered wrapper only
 * when a border is asked for.
 */
#include "HtmlPage.h"

#include "EmulatorFiles.h"
#include "FlashRuntimeLinks.h"
#include "options/Blanks.h"
#include "options/TextLines.h"

#include <vector>

namespace veltrona {

namespace {

// Indentation is given as a count of spaces, so each line keeps its template indentation exactly.
std::string Blanks(std::size_t count) {
    return std::string(count, ' ');
}

} // namespace

std::string HtmlPage(const PublishValues& v, Colour background) {
    // The trimmed title goes both into <title> and into the visible heading.
    const std::string title = TrimBlanks(v.title);
    const std::string c = ColourToRgbText(background);
    // Width, height, quality and wmode are inserted as given into both object elements, so the two
    // embeds always agree.
    const std::string& w = v.width;
    const std::string& h = v.height;
    const std::string& q = v.quality;
    const std::string& wm = v.wmode;

    std::vector<std::string> lines;
    const auto add = [&lines](std::size_t blanks, const std::string& text) {
        lines.push_back(Blanks(blanks) + text);
    };

    add(0, "<html>");
    add(0, "<head>");
    add(4, "<title>" + title + "</title>");
    // Both script paths are relative to the page, so they resolve only with the emulator folder
    // beside it.
    if (v.includeEmulator) {
        add(4, std::string("<script src=\"") + EmulatorSettingsPath + "\"></script>");
        add(4, std::string("<script src=\"") + EmulatorScriptPath + "\"></script>");
        // A phone lays the page out at its own width, so that the viewer (shrunk to that width
        // by the emulator's settings) is not a small picture on a page zoomed out.
        add(4, R"(<meta name="viewport" content="width=device-width, initial-scale=1" />)");
    }
    add(4, R"(<meta http-equiv="Content-Type" content="text/html; charset=utf-8" />)");
    add(4, R"(<style type="text/css" media="screen">)");
    add(8, "html, body { height:100%; background-COLOR: " + c + ";}");
    add(8, "body { margin:0; padding:0; overflow:hidden; }");
    add(8, "#flashContent { width:100%; height:100%; }");
    add(4, "</style>");
    add(0, "</head>");
    add(0, "<body>");
    add(4, "<center>");
    add(8, "<br><br>");
    // The trailing space after the title is part of the template's output.
    add(12, title + " ");
    add(8, "<br><br>");
    add(0, "");
    // The border opens two divs here. The closing pair below uses the same test, so the two must
    // change together.
    if (v.border) {
        add(5, R"(<div style="width:100%;" >)");
        add(5, "<div style=\"width: " + w + "px; height: " + h +
                   "px; margin: 0 auto; border: solid 1px black;\">");
    }
    add(0, R"(<div ID="flashContent">)");
    add(3, R"(<object classid="clsid:d27cdb6e-ae6d-11cf-96b8-444553540000" width=)" + w +
               " height=" + h + R"( id="orbview" align="middle">)");
    add(7, R"(<param name="movie"             value="orbview.swf" />)");
    add(7, R"(<param name="quality"           value=")" + q + R"(" />)");
    add(7, R"(<param name="bgcolor"           value="#)" + c + R"(" />)");
    add(7, R"(<param name="play"              value="true" />)");
    add(7, R"(<param name="loop"              value="true" />)");
    add(7, R"(<param name="wmode"             value=")" + wm + R"(" />)");
    add(7, R"(<param name="scale"             value="showall" />)");
    add(7, R"(<param name="menu"              value="true" />)");
    add(7, R"(<param name="devicefont"        value="false" />)");
    add(7, R"(<param name="salign"            value="" />)");
    add(7, R"(<param name="allowScriptAccess" value="sameDomain" />)");
    add(7, R"(<param name="allowFullScreen" value="true" />)");
    // Old Internet Explorer reads [if !IE] as an ordinary comment and skips the inner object.
    // Other browsers see the comment close at once and use the inner object.
    add(3, "<!--[if !IE]>-->");
    add(7, R"(<object type="application/x-shockwave-flash" data="orbview.swf" width=)" + w +
               " height=" + h + ">");
    add(13, R"(<param name="movie" value="orbview.swf" />)");
    add(13, R"(<param name="quality" value=")" + q + R"(" />)");
    add(13, R"(<param name="bgcolor" value="#)" + c + R"(" />)");
    add(13, R"(<param name="play" value="true" />)");
    add(13, R"(<param name="loop" value="true" />)");
    add(13, R"(<param name="wmode" value=")" + wm + R"(" />)");
    add(13, R"(<param name="scale" value="showall" />)");
    add(13, R"(<param name="menu" value="true" />)");
    add(13, R"(<param name="devicefont" value="false" />)");
    add(13, R"(<param name="salign" value="" />)");
    add(13, R"(<param name="allowScriptAccess" value="sameDomain" />)");
    add(13, R"(<param name="allowFullScreen" value="true" />)");
    add(3, "<!--<![endif]-->");
    // This is fallback content, shown by a browser that plays neither object. The link always goes
    // to the download page. The badge comes from the emulator folder when the emulator is
    // included, otherwise from the remote address.
    add(3, std::string("<a href=\"") + FlashRuntimeDownloadPage + "\">");
    add(7, std::string("<img src=\"") +
               (v.includeEmulator ? EmulatorBadgePath : FlashRuntimeBadgeImage) +
               R"(" alt="Load Adobe Flash Player" />)");
    add(3, "</a>");
    add(3, "<!--[if !IE]>-->");
    add(8, "</object>");
    add(3, "<!--<![endif]-->");
    add(3, "</object>");
    add(3, "</div>");
    // Closes the two border divs opened above, at column 0 unlike their openers.
    if (v.border) {
        add(0, "</div>");
        add(0, "</div>");
    }
    add(8, "<br><br>");
    add(8, "</center>");
    add(4, "</body>");
    add(0, "</html>");
    return JoinLinesCrLf(lines);
}

} // namespace veltrona
