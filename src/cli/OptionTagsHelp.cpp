/*
 * Builds the tag list that ends --help by walking the option table in its file order, skipping
 * rows without a tag and describing each tag by the value a file written from the start options
 * would hold, or by how it is turned on when such a file leaves it out, followed by the row's own
 * note.
 */
#include "OptionTagsHelp.h"

#include "options/OptionTable.h"

#include <string>
#include <string_view>

namespace veltrona {

namespace {

QString Text(std::string_view bytes) {
    return QString::fromUtf8(bytes.data(), qsizetype(bytes.size()));
}

} // namespace

QString OptionTagsHelp() {
    const OptionSet start = StartOptions(std::string());
    QString help = QStringLiteral(
        "\nTags for --set, in the order the options file holds them (list positions count\n"
        "from 1):\n");
    for (const OptionRow& row : OptionRows()) {
        if (row.tag.empty())
            continue;
        const auto value = OptionFileValue(row, start);
        QString about = value ? QStringLiteral("start value \"%1\"").arg(Text(*value))
                              : QStringLiteral("not written at start; 1 turns it on");
        // What the file notes after the value, such as what each number means.
        std::string_view note = row.note;
        // The note is kept as it follows the value in the file, so its leading blanks and slashes
        // are stripped; a note made only of those adds nothing.
        while (!note.empty() && (note.front() == ' ' || note.front() == '/'))
            note.remove_prefix(1);
        if (!note.empty())
            about += QStringLiteral("; ") + Text(note);
        help += QStringLiteral("  %1 %2\n").arg(Text(row.tag), -20).arg(about);
    }
    return help;
}

} // namespace veltrona
