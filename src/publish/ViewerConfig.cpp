/*
 * Writes config.xml as a list of lines joined with CR LF. The element helper indents each value by
 * sixteen blanks and escapes it. The small helpers shape option values: flags become true or
 * false, yaw is rounded to whole degrees, the volume loses any trailing percent sign, and the
 * buffering time is given in milliseconds.
 */
#include "ViewerConfig.h"

#include "options/NumberText.h"
#include "options/OptionValues.h"
#include "options/TextLines.h"

#include <vector>

namespace veltrona {

namespace {

std::string Flag(bool on) {
    return on ? "true" : "false";
}

std::string Whole(double value) {
    return std::to_string(RoundHalfEven(value));
}

// Every trailing "%" is removed: "80%" and "80%%" both give "80".
std::string WithoutTrailingPercent(std::string text) {
    while (!text.empty() && text.back() == '%')
        text.pop_back();
    return text;
}

} // namespace

std::string EscapeXmlText(const std::string& text) {
    std::string out;
    out.reserve(text.size());
    // Only these three characters are replaced; quotes pass unchanged, which XML element text
    // allows.
    for (const char ch : text) {
        switch (ch) {
        case '&':
            out += "&amp;";
            break;
        case '<':
            out += "&lt;";
            break;
        case '>':
            out += "&gt;";
            break;
        default:
            out += ch;
        }
    }
    return out;
}

std::string BufferingMilliseconds(const std::string& bufferingField) {
    const long long ms = RoundHalfEven(1000.0 * ReadNumber(bufferingField));
    // A result of zero, a negative one or one too small to reach 1 becomes 100: "2.5" gives
    // "2500", "0" gives "100".
    return ms < 1 ? "100" : std::to_string(ms);
}

std::string ConfigXml(const OptionSet& o, const PublishValues& v) {
    std::vector<std::string> lines;
    const auto element = [&lines](const std::string& name, const std::string& value) {
        lines.push_back(std::string(16, ' ') + "<" + name + ">" + EscapeXmlText(value) + "</" +
                        name + ">");
    };
    // Computed once and written twice, so bufferingTime and bufferingTimeL always match.
    const std::string buffering = BufferingMilliseconds(o.bufferingTime);

    // The byte order mark is written as raw bytes in front of the declaration, on the same first
    // line.
    lines.push_back("\xEF\xBB\xBF<?xml version=\"1.0\" encoding=\"utf-8\"?>");
    lines.push_back(" <config>");
    lines.push_back("        <main>");
    element("quality", Flag(o.smoothFilter));
    element("movie", v.movieFileName);
    element("fov", ZoomText(o));
    element("yaw", Whole(YawDegrees(o)));
    element("pitch", std::to_string(v.pitch));
    element("tilt", std::to_string(v.tilt));
    element("controls", Flag(o.showControls));
    element("volume", WithoutTrailingPercent(AudioVolumeText(o)));
    element("StageColor", "0x" + ColourToRgbText(o.blackAreaColor));
    element("bufferingTime", buffering);
    element("bufferingTimeL", buffering);
    // The viewer counts the view and panning modes from 0.
    element("ViewMode", std::to_string(o.viewMode - 1));
    element("PanningMode", std::to_string(o.panningMode - 1));
    element("balance", FormatNumber(AudioPanningPercent(o)));
    element("zoommax", std::to_string(o.zoomMax));
    lines.push_back("        </main>");
    lines.push_back("</config>");
    return JoinLinesCrLf(lines);
}

} // namespace veltrona
