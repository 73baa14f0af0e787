#include "FileDialog.h"

#include "ProgramPaths.h"

#include <QFileInfo>

namespace veltrona::platform {

std::string FileDialogChoice::folder() const {
    return QFileInfo(fileName).absolutePath().toStdString();
}

namespace {

// The dialog's name filters, "Description (pattern pattern)" each.
QStringList NameFilters(const QList<FileFilter>& filters) {
    QStringList nameFilters;
    for (const FileFilter& filter : filters) {
        if (filter.patterns.isEmpty())
            continue;
        nameFilters << QStringLiteral("%1 (%2)").arg(filter.description,
                                                     filter.patterns.join(QLatin1Char(' ')));
    }
    return nameFilters;
}

} // namespace

FileDialogChoice ShowFileDialog(QWidget* owner, const QString& title, const QString& fileName,
                                const QString& initialFolder, const QList<FileFilter>& filters,
                                const QString& defaultExtension, FileDialogMode mode) {
    FileDialogRequest request;
    request.title = title;
    request.initialFolder = initialFolder.isEmpty() ? CurrentFolder() : initialFolder;
    request.initialName = fileName;
    request.filters = NameFilters(filters);
    request.defaultExtension = defaultExtension;
    request.mode = mode;
    // The dialog hands back one file: a selection of several would come back as a folder and
    // names that no caller can use as a path.
    const FileDialogResult result = RunFileDialog(owner, request);
    FileDialogChoice choice;
    choice.confirmed = result.confirmed;
    choice.fileName = result.confirmed ? result.fileName : fileName;
    return choice;
}

} // namespace veltrona::platform
