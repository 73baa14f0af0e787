#include "OptionTagsHelp.h"

#include "options/OptionSet.h"
#include "options/OptionsFile.h"

#include <string>
#include <string_view>

namespace veltrona {

namespace {

QString Text(std::string_view bytes) {
    return QString::fromUtf8(bytes.data(), qsizetype(bytes.size()));
}

} // namespace

QString OptionTagsHelp() {
    // Every tag the file can hold (the emulator's line is written only when it is on), with the
    // values of a first start.
    OptionSet every = StartOptions(std::string());
    every.includeEmulator = true;
    const std::string startText = FormatOptionsFile(StartOptions(std::string()));
    const std::string everyText = FormatOptionsFile(every);

    QString help = QStringLiteral(
        "\nTags for --set, in the order the options file holds them (list positions count\n"
        "from 1):\n");
    const std::string_view text = everyText;
    std::size_t lineStart = 0;
    while (lineStart < text.size()) {
        std::size_t lineEnd = text.find("\r\n", lineStart);
        if (lineEnd == std::string_view::npos)
            lineEnd = text.size();
        const std::string_view line = text.substr(lineStart, lineEnd - lineStart);
        lineStart = lineEnd + 2;
        const std::size_t tagEnd = line.find('>');
        if (!line.starts_with('<') || tagEnd == std::string_view::npos)
            continue; // the file's heading lines
        const std::string tag(line.substr(1, tagEnd - 1));
        QString about =
            startText.find("\r\n<" + tag + ">") == std::string::npos
                ? QStringLiteral("not written at start; 1 turns it on")
                : QStringLiteral("start value \"%1\"").arg(Text(TagValue(startText, tag)));
        // What the file notes after the value, such as what each number means.
        std::string_view note = line.substr(line.find("</" + tag + ">") + tag.size() + 3);
        while (!note.empty() && (note.front() == ' ' || note.front() == '/'))
            note.remove_prefix(1);
        if (!note.empty())
            about += QStringLiteral("; ") + Text(note);
        help += QStringLiteral("  %1 %2\n").arg(QString::fromStdString(tag), -20).arg(about);
    }
    return help;
}

} // namespace veltrona
