#include "OptionsFile.h"

#include "Blanks.h"
#include "OptionTable.h"
#include "TextLines.h"
#include "Utf8Text.h"

#include <vector>

namespace veltrona {

namespace {

constexpr const char* kHeader = "Generatad by Veltrona Flash Internet Publisher, d'not edit!";
constexpr const char* kRule = "------------------------------------------------"; // 48 hyphens
constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

std::string TaggedLine(std::string_view tag, std::string_view value, std::string_view after = {}) {
    std::string line;
    line.reserve(2 * tag.size() + value.size() + after.size() + 5);
    line += '<';
    line += tag;
    line += '>';
    line += value;
    line += "</";
    line += tag;
    line += '>';
    line += after;
    return line;
}

bool IsTagLetter(char ch) {
    return (ch >= 'A' && ch <= 'Z') || (ch >= 'a' && ch <= 'z') || (ch >= '0' && ch <= '9') ||
           ch == '_';
}

// Reads the options of one line (its LF removed): an opening tag at the start (after blanks),
// its value up to the last closing tag of the same name on the line (or to the line's end),
// then possibly the next option right after that closing tag. A tag inside a value belongs to
// the value. Linear in the line: the last place of every closing tag is found in one pass.
void ReadLine(std::string_view line, std::map<std::string_view, std::string_view>& values) {
    while (!line.empty() && line.back() == '\r')
        line.remove_suffix(1);
    std::map<std::string_view, std::size_t> lastClosing; // tag name -> offset of its "</"
    for (std::size_t at = line.find("</"); at != std::string_view::npos;
         at = line.find("</", at + 2)) {
        std::size_t end = at + 2;
        while (end < line.size() && IsTagLetter(line[end]))
            ++end;
        if (end > at + 2 && end < line.size() && line[end] == '>')
            lastClosing[line.substr(at + 2, end - at - 2)] = at;
    }
    std::size_t at = 0;
    for (;;) {
        while (at < line.size() && (line[at] == ' ' || line[at] == '\t'))
            ++at;
        if (at >= line.size() || line[at] != '<')
            return;
        std::size_t nameEnd = at + 1;
        while (nameEnd < line.size() && IsTagLetter(line[nameEnd]))
            ++nameEnd;
        if (nameEnd == at + 1 || nameEnd >= line.size() || line[nameEnd] != '>')
            return;
        const std::string_view tag = line.substr(at + 1, nameEnd - at - 1);
        const std::size_t valueStart = nameEnd + 1;
        const auto closing = lastClosing.find(tag);
        if (closing == lastClosing.end() || closing->second < valueStart) {
            values.emplace(tag, line.substr(valueStart)); // the first place of a tag counts
            return;
        }
        values.emplace(tag, line.substr(valueStart, closing->second - valueStart));
        at = closing->second + tag.size() + 3; // past "</" tag ">"
    }
}

} // namespace

std::string FormatOptionsFile(const OptionSet& o) {
    std::vector<std::string> lines = {kHeader, kRule};
    for (const OptionRow& row : OptionRows())
        if (const auto value = OptionFileValue(row, o))
            lines.push_back(TaggedLine(row.tag, *value, row.note));
    return JoinLinesCrLf(lines);
}

std::map<std::string_view, std::string_view> TaggedValues(std::string_view text) {
    std::map<std::string_view, std::string_view> values;
    std::size_t lineStart = 0;
    while (lineStart < text.size()) {
        std::size_t lineEnd = text.find('\n', lineStart);
        if (lineEnd == std::string_view::npos)
            lineEnd = text.size();
        ReadLine(text.substr(lineStart, lineEnd - lineStart), values);
        lineStart = lineEnd + 1;
    }
    return values;
}

std::string_view TagValue(std::string_view text, std::string_view tag) {
    const auto values = TaggedValues(text);
    const auto found = values.find(tag);
    return found == values.end() ? std::string_view() : found->second;
}

void ApplyOptionsText(std::string_view bytes, OptionSet& o, const std::string& currentFolder) {
    std::string_view text = bytes;
    if (text.starts_with(kByteOrderMark))
        text.remove_prefix(kByteOrderMark.size());
    const std::string utf8 = Utf8OrLatin1(text);
    const auto values = TaggedValues(utf8);
    for (const OptionRow& row : OptionRows()) {
        if (row.tag.empty())
            continue; // the file does not keep it: left as it is
        const auto found = values.find(row.tag);
        // A tag the file does not hold reads as an empty value (a file without the emulator's
        // line, as every file saved with it off, means off).
        ApplyOptionFileValue(row, found == values.end() ? std::string_view() : found->second, o,
                             currentFolder);
    }
}

bool SaveWanted(const OptionSet& o) {
    return !TrimBlanks(o.moviePath).empty();
}

} // namespace veltrona
