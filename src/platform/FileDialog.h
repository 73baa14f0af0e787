// The one wrapper around the open and save file dialogs, used to choose the movie and to name the
// published page. It sits on the dialog seam, so tests answer it like every other dialog.
#pragma once

#include "Dialogs.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <string>

class QWidget;

namespace veltrona::platform {

// One entry of the dialog's file-type list: "Flash video files" with {"*.flv", "*.f4v"}.
struct FileFilter {
    QString description;
    QStringList patterns;
};

struct FileDialogChoice {
    bool confirmed = false; // the user chose a file
    QString fileName;       // the chosen full path; the given name when not confirmed

    // The folder of the chosen file: the one the next dialog starts in.
    std::string folder() const;
};

// Shows the open or the save dialog for one file.
//  title: the caption; empty gives the dialog's own caption.
//  fileName: shown in the file-name box at the start.
//  initialFolder: where the dialog opens; empty means the process's current folder.
//  filters: the file-type list, the first one chosen; a filter without patterns is left out.
//  defaultExtension: appended (without dot) to a name typed without extension; may be empty.
FileDialogChoice ShowFileDialog(QWidget* owner, const QString& title, const QString& fileName,
                                const QString& initialFolder, const QList<FileFilter>& filters,
                                const QString& defaultExtension, FileDialogMode mode);

} // namespace veltrona::platform
