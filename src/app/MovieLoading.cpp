#include "MovieLoading.h"

#include "MainWindow.h"
#include "options/Blanks.h"
#include "preview/FileDialog.h"
#include "preview/PreviewPlayer.h"

#include <QCoreApplication>

namespace veltrona {

void LoadMovie(MainWindow& window) {
    const FileDialogChoice choice =
        ShowFileDialog(&window, QStringLiteral("Load FLV/F4V movie"), QStringLiteral("*.flv;*.f4v"),
                       QString::fromStdString(window.readOptions().loadDir),
                       QStringLiteral("Video files (*.flv;*.f4v)|*.flv; *.f4v|"), QString(), 0);
    if (!choice.confirmed)
        return;

    // Repaint the area under the closed dialog before the movie starts.
    window.repaint();
    QCoreApplication::processEvents();

    if (TrimBlanks(choice.fileName.toStdString()).empty())
        return;
    // The folder comes from the chosen file itself: the dialog does not move the process's
    // current folder.
    OptionSet options = window.readOptions();
    options.loadDir = choice.folder();
    options.moviePath = choice.fileName.toStdString();
    window.writeOptions(options);
    window.previewPlayer()->play(choice.fileName);
}

} // namespace veltrona
