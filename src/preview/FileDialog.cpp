#include "FileDialog.h"

#include "platform/Dialogs.h"
#include "platform/ProgramPaths.h"

#include <QFileInfo>
#include <QRegularExpression>

namespace veltrona {

std::string FileDialogChoice::folder() const {
    return QFileInfo(fileName).absolutePath().toStdString();
}

namespace {

// A description often repeats its patterns in parentheses, "Video files (*.flv;*.f4v)". The
// dialog reads the patterns from a trailing parenthesised group, so such a group is replaced by
// the real pattern list; a group without wildcards ("Web page (HTML)") stays.
QString DescriptionWithoutPatterns(const QString& description) {
    static const QRegularExpression trailingPatterns(
        QStringLiteral("\\s*\\([^()]*[*?][^()]*\\)\\s*$"));
    QString text = description;
    text.remove(trailingPatterns);
    return text.trimmed();
}

} // namespace

QStringList NameFiltersFromText(const QString& filter) {
    QString text = filter;
    text.replace(QChar(u'\0'), QLatin1Char('|'));
    const QStringList parts = text.split(QLatin1Char('|'));
    QStringList nameFilters;
    // Description and patterns alternate; an empty description ends the list.
    for (qsizetype i = 0; i + 1 < parts.size(); i += 2) {
        if (parts[i].isEmpty())
            break;
        QStringList patterns;
        for (const QString& pattern : parts[i + 1].split(QLatin1Char(';'))) {
            const QString p = pattern.trimmed();
            if (!p.isEmpty())
                patterns << p;
        }
        if (patterns.isEmpty())
            continue;
        nameFilters << QStringLiteral("%1 (%2)").arg(DescriptionWithoutPatterns(parts[i]),
                                                     patterns.join(QLatin1Char(' ')));
    }
    return nameFilters;
}

FileDialogChoice ShowFileDialog(QWidget* owner, const QString& title, const QString& fileName,
                                const QString& initialFolder, const QString& filter,
                                const QString& defaultExtension, int mode) {
    platform::FileDialogRequest request;
    request.title = title;
    request.initialFolder = initialFolder.isEmpty() ? platform::CurrentFolder() : initialFolder;
    request.initialName = fileName;
    request.filters = NameFiltersFromText(filter);
    request.defaultExtension = defaultExtension;
    request.save = mode != 0;
    // The dialog hands back one file: a selection of several would come back as a folder and
    // names that no caller can use as a path.
    const platform::FileDialogResult result = platform::RunFileDialog(owner, request);
    FileDialogChoice choice;
    choice.confirmed = result.confirmed;
    choice.fileName = result.confirmed ? result.fileName : fileName;
    return choice;
}

} // namespace veltrona
