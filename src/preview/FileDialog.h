// The one wrapper around the open and save file dialogs, used to choose the movie and to name the
// published page. Filters are written the classic way, "Description|patterns|..." (or with NUL
// characters in place of "|"), patterns separated by ";".
#pragma once

#include <QString>
#include <QStringList>
#include <string>

class QWidget;

namespace veltrona {

struct FileDialogChoice {
    bool confirmed = false; // the user chose a file
    QString fileName;       // the chosen full path; the given name when not confirmed

    // The folder of the chosen file: the one the next dialog starts in.
    std::string folder() const;
};

// Shows the open dialog (mode 0) or the save dialog (any other mode) for one file.
//  title: the caption; empty gives the dialog's own caption.
//  fileName: shown in the file-name box at the start.
//  initialFolder: where the dialog opens; empty means the process's current folder.
//  filter: "Description|patterns|Description|patterns|" or the same with NUL separators.
//  defaultExtension: appended (without dot) to a name typed without extension; may be empty.
FileDialogChoice ShowFileDialog(QWidget* owner, const QString& title, const QString& fileName,
                                const QString& initialFolder, const QString& filter,
                                const QString& defaultExtension, int mode);

// The filter text as the dialog's name filters, "Description (pattern pattern)" each.
QStringList NameFiltersFromText(const QString& filter);

} // namespace veltrona
