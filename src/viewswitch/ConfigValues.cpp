/*
 * Reads config.xml by plain text search, not with an XML parser. Element finds the first tag of a
 * given name and gives its trimmed, entity-decoded text. Number, FlagOr and ColourOr turn that
 * text into a value, keeping the default already held in ConfigValues when the text is missing,
 * empty or unreadable. ReadConfigValues applies them element by element and clamps each number
 * into what the viewers show.
 */
#include "ConfigValues.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <optional>

namespace veltrona::html5 {

namespace {

std::string_view Trim(std::string_view t) {
    const auto blank = [](char c) { return std::isspace(static_cast<unsigned char>(c)) != 0; };
    while (!t.empty() && blank(t.front()))
        t.remove_prefix(1);
    while (!t.empty() && blank(t.back()))
        t.remove_suffix(1);
    return t;
}

// Decodes the five named entities and numeric character references (written as UTF-8).
std::string DecodeEntities(std::string_view t) {
    std::string out;
    for (size_t i = 0; i < t.size(); ++i) {
        // A reference must close with ';' at most ten characters after its '&', so names run to
        // nine characters; an '&' without one is copied as it stands and the scan goes on.
        const size_t end = t[i] == '&' ? t.find(';', i) : std::string_view::npos;
        if (end == std::string_view::npos || end - i > 10) {
            out += t[i];
            continue;
        }
        const std::string_view name = t.substr(i + 1, end - i - 1);
        static constexpr std::pair<std::string_view, char> named[] = {
            {"amp", '&'}, {"lt", '<'}, {"gt", '>'}, {"quot", '"'}, {"apos", '\''}};
        bool done = false;
        for (const auto& [n, c] : named)
            if (name == n) {
                out += c;
                done = true;
            }
        // A numeric reference is "#x" or "#X" with hex digits, otherwise decimal; the digits must
        // be used up and give a code point from 1 to 0x10FFFF, so "&#x41;" gives 'A' while "&#0;"
        // or "&#12a;" stays as written.
        if (!done && name.size() > 1 && name[0] == '#') {
            unsigned long code = 0;
            const bool hex = name[1] == 'x' || name[1] == 'X';
            const std::string_view digits = name.substr(hex ? 2 : 1);
            const auto [p, ec] =
                std::from_chars(digits.data(), digits.data() + digits.size(), code, hex ? 16 : 10);
            if (ec == std::errc() && p == digits.data() + digits.size() && code > 0 &&
                code <= 0x10FFFF) {
                // UTF-8 in one to four bytes by range: "&#233;" is below 0x800, so it takes two
                // bytes, 0xC0|(233>>6) = 0xC3 and 0x80|(233&0x3F) = 0xA9.
                if (code < 0x80) {
                    out += char(code);
                } else if (code < 0x800) {
                    out += char(0xC0 | (code >> 6));
                    out += char(0x80 | (code & 0x3F));
                } else if (code < 0x10000) {
                    out += char(0xE0 | (code >> 12));
                    out += char(0x80 | ((code >> 6) & 0x3F));
                    out += char(0x80 | (code & 0x3F));
                } else {
                    out += char(0xF0 | (code >> 18));
                    out += char(0x80 | ((code >> 12) & 0x3F));
                    out += char(0x80 | ((code >> 6) & 0x3F));
                    out += char(0x80 | (code & 0x3F));
                }
                done = true;
            }
        }
        if (!done) {
            out += t[i];
            continue;
        }
        i = end;
    }
    return out;
}

// The text of the first element of that name, trimmed and decoded; nothing when there is none.
// An element that holds other elements has no text of its own here.
std::optional<std::string> Element(std::string_view text, std::string_view name) {
    const std::string open = "<" + std::string(name);
    const std::string close = "</" + std::string(name) + ">";
    // The search resumes one past each hit, so that a longer name that starts alike, such as
    // "<zoommax" while looking for "<zoom", does not end it.
    for (size_t at = text.find(open); at != std::string_view::npos; at = text.find(open, at + 1)) {
        const size_t after = at + open.size();
        if (after >= text.size())
            return std::nullopt;
        if (text[after] == '/' && text.substr(after, 2) == "/>")
            return std::string();
        if (text[after] != '>' && !std::isspace(static_cast<unsigned char>(text[after])))
            continue; // a longer name that starts alike
        // The first '>' closes the opening tag, so attributes may follow the name; a missing '>'
        // or closing tag ends the search with nothing instead of trying later hits.
        const size_t start = text.find('>', after);
        const size_t end = text.find(close, start);
        if (start == std::string_view::npos || end == std::string_view::npos)
            return std::nullopt;
        std::string_view inner = text.substr(start + 1, end - start - 1);
        if (inner.find('<') != std::string_view::npos) {
            // CDATA is text; any other markup inside leaves no text of the element's own.
            constexpr std::string_view cdata = "<![CDATA[";
            const std::string_view trimmed = Trim(inner);
            // Only a section filling the whole trimmed text counts; its content is trimmed but not
            // entity-decoded.
            if (trimmed.substr(0, cdata.size()) == cdata && trimmed.size() >= cdata.size() + 3 &&
                trimmed.substr(trimmed.size() - 3) == "]]>")
                return std::string(
                    Trim(trimmed.substr(cdata.size(), trimmed.size() - cdata.size() - 3)));
            return std::string();
        }
        // Trimmed again after decoding, since a reference such as "&#32;" can leave a blank at
        // either end.
        return std::string(Trim(DecodeEntities(Trim(inner))));
    }
    return std::nullopt;
}

// A number the way a browser's parseFloat reads it: the longest leading decimal number.
std::optional<double> Number(const std::optional<std::string>& text) {
    if (!text || text->empty())
        return std::nullopt;
    const char* b = text->data();
    const char* e = b + text->size();
    // One leading '+' is skipped because from_chars takes none, so "+5" reads 5 and "++5" nothing;
    // "90deg" reads 90, and infinity, NaN or an out-of-range value gives nothing.
    if (*b == '+')
        ++b;
    double v = 0;
    const auto [p, ec] = std::from_chars(b, e, v);
    if (ec != std::errc() || !std::isfinite(v))
        return std::nullopt;
    return v;
}

double NumberOr(const std::optional<std::string>& text, double fallback) {
    return Number(text).value_or(fallback);
}

bool FlagOr(const std::optional<std::string>& text, bool fallback) {
    if (!text || text->empty())
        return fallback;
    std::string t = *text;
    std::transform(t.begin(), t.end(), t.begin(), [](unsigned char c) { return std::tolower(c); });
    if (t == "true" || t == "1" || t == "yes")
        return true;
    if (t == "false" || t == "0" || t == "no")
        return false;
    return fallback;
}

unsigned ColourOr(const std::optional<std::string>& text, unsigned fallback) {
    if (!text)
        return fallback;
    std::string_view t = *text;
    // After a "0x" or "#" prefix, one to six hex digits must make up the rest: "#FF8000" gives
    // 0xFF8000 and "abc" gives 0x000ABC, not a CSS shorthand.
    if (t.size() >= 2 && t[0] == '0' && (t[1] == 'x' || t[1] == 'X'))
        t.remove_prefix(2);
    else if (!t.empty() && t[0] == '#')
        t.remove_prefix(1);
    if (t.empty() || t.size() > 6)
        return fallback;
    unsigned v = 0;
    const auto [p, ec] = std::from_chars(t.data(), t.data() + t.size(), v, 16);
    return ec == std::errc() && p == t.data() + t.size() ? v : fallback;
}

double Clamp(double v, double lo, double hi) {
    return v < lo ? lo : (v > hi ? hi : v);
}

} // namespace

std::string MovieFileName(std::string_view text) {
    // Blanks are trimmed before the cut, so "media\tour.mp4 " gives "tour.mp4"; a path ending in a
    // separator gives an empty name.
    text = Trim(text);
    const size_t cut = text.find_last_of("/\\");
    if (cut != std::string_view::npos)
        text.remove_prefix(cut + 1);
    return text == "." || text == ".." ? std::string() : std::string(text);
}

ConfigValues ReadConfigValues(std::string_view text) {
    ConfigValues c;
    const auto get = [&](std::string_view name) { return Element(text, name); };
    c.smooth = FlagOr(get("quality"), c.smooth);
    if (const auto movie = get("movie"))
        c.movie = MovieFileName(*movie);
    // zoomMax is settled before fov because fov is clamped to it. A zero or negative zoommax
    // counts as unset. Zoommax "200" becomes 160, and then fov "170" becomes 160 while fov "30"
    // becomes 40.
    c.zoomMax = NumberOr(get("zoommax"), c.zoomMax);
    if (c.zoomMax <= 0)
        c.zoomMax = StartZoomMax;
    c.zoomMax = Clamp(c.zoomMax, MinFov, MaxZoomLimit);
    c.fov = Clamp(NumberOr(get("fov"), c.fov), MinFov, c.zoomMax);
    c.yaw = NumberOr(get("yaw"), c.yaw);
    c.pitch = Clamp(NumberOr(get("pitch"), c.pitch), -90, 90);
    c.tilt = Clamp(NumberOr(get("tilt"), c.tilt), 1, 90);
    c.controls = FlagOr(get("controls"), c.controls);
    c.volume = Clamp(NumberOr(get("volume"), c.volume), 0, 100);
    c.stageColor = ColourOr(get("StageColor"), c.stageColor);
    // The buffering times are given in milliseconds: the default in seconds is turned into
    // milliseconds as the fallback, held to at least 100 and turned back, so "2500" gives 2.5 s
    // and "50" gives 0.1 s.
    c.bufferStart = std::max(NumberOr(get("bufferingTime"), c.bufferStart * 1000), 100.0) / 1000;
    c.bufferPlay = std::max(NumberOr(get("bufferingTimeL"), c.bufferPlay * 1000), 100.0) / 1000;
    // Clamped before truncation: "0.7" gives 0, "5" gives 1 and "-3" gives 0.
    c.viewMode = int(std::trunc(Clamp(NumberOr(get("ViewMode"), c.viewMode), 0, 1)));
    c.panningMode = int(std::trunc(Clamp(NumberOr(get("PanningMode"), c.panningMode), 0, 1)));
    c.balance = Clamp(NumberOr(get("balance"), c.balance), 0, 100);
    return c;
}

} // namespace veltrona::html5
