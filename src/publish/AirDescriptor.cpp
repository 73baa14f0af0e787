/*
 * Builds the AIR application descriptor as a list of lines, each with a fixed count of leading
 * blanks, then joins them. The 2.5 and 3.2 forms share most lines. They differ in the namespace,
 * the version elements, how the commented-out name block is laid out, and the render mode.
 */
#include "AirDescriptor.h"

#include "options/TextLines.h"

#include <vector>

namespace veltrona {

std::optional<std::string> AirDescriptor(int target) {
    // Only targets 2 and 3 get a descriptor; every other value returns nullopt.
    if (target != 2 && target != 3)
        return std::nullopt;
    const bool air32 = target == 3; // AIR for Android

    std::vector<std::string> lines;
    // Indentation is given as a count of spaces, so the output keeps the template's uneven
    // indentation exactly.
    const auto add = [&lines](std::size_t blanks, const std::string& text) {
        lines.push_back(std::string(blanks, ' ') + text);
    };

    add(0, R"(<?xml version="1.0" encoding="UTF-8" standalone="no" ?>)");
    add(2,
        std::string("<application xmlns=\"") + (air32 ? AirNamespace32 : AirNamespace25) + "\">");
    add(4, "<id>orbviewID</id>");
    // versionLabel is the one extra line of the 3.2 form. The name block below has three lines in
    // either form.
    if (air32) {
        add(4, "<versionNumber>1.0.0</versionNumber>");
        add(4, "<versionLabel/>");
    } else {
        add(4, "<versionNumber>1.0</versionNumber>");
    }
    add(4, "<filename>orbview</filename>");
    add(4, "<description/>");
    // The localisation examples sit inside an XML comment, so only the empty description element
    // takes effect.
    add(2, "<!--");
    add(2, "To localize the description, use the following format for the description element.");
    add(2, "<description>");
    add(2, R"(<text xml:lang="en">English App description goes here</text>)");
    add(2, R"(<text xml:lang="fr">French App description goes here</text>)");
    add(2, R"(<text xml:lang="ja">Japanese App description goes here</text>)");
    add(2, "</description>");
    add(2, "-->");
    add(2, "<name>orbview</name>");
    // The 3.2 form opens the comment on the same line as its text and puts <name> on a line of its
    // own. The 2.5 form opens the comment alone and joins <name> with the first text.
    if (air32) {
        add(2, "<!-- To localize the name, use the following format for the name element.");
        add(2, "<name>");
        add(2, R"(<text xml:lang="en">English App name goes here</text>)");
    } else {
        add(2, "<!--");
        add(2, "To localize the name, use the following format for the name element.");
        add(2, R"(<name><text xml:lang="en">English App name goes here</text>)");
    }
    add(2, R"(<text xml:lang="fr">French App name goes here</text>)");
    add(2, R"(<text xml:lang="ja">Japanese App name goes here</text>)");
    add(2, "</name>");
    add(2, "-->");
    add(4, "<copyright/>");
    add(4, "<initialWindow>");
    // The movie the descriptor launches is orbview.swf, the same file the published page embeds.
    add(6, "<content>orbview.swf</content>");
    add(6, "<systemChrome>standard</systemChrome>");
    add(6, "<transparent>false</transparent>");
    add(6, "<visible>true</visible>");
    add(6, "<fullScreen>false</fullScreen>");
    add(6, "<aspectRatio>portrait</aspectRatio>");
    // The 3.2 form asks for cpu rendering, the 2.5 form for auto.
    add(6, air32 ? "<renderMode>cpu</renderMode>" : "<renderMode>auto</renderMode>");
    add(4, "</initialWindow>");
    add(4, "<icon/>");
    add(4, "<customUpdateUI>false</customUpdateUI>");
    add(4, "<allowBrowserInvocation>false</allowBrowserInvocation>");
    add(2, "</application>");
    return JoinLinesCrLf(lines);
}

} // namespace veltrona
