#include "MovieLoading.h"

#include "MainWindow.h"
#include "options/Blanks.h"
#include "platform/FileDialog.h"
#include "preview/PreviewPlayer.h"

#include <QCoreApplication>

namespace veltrona {

void LoadMovie(MainWindow& window) {
    const platform::FileDialogChoice choice = platform::ShowFileDialog(
        &window, QStringLiteral("Load FLV/F4V movie"), QStringLiteral("*.flv;*.f4v"),
        QString::fromStdString(window.readOptions().loadDir),
        {{QStringLiteral("Video files"), {QStringLiteral("*.flv"), QStringLiteral("*.f4v")}}},
        QString(), platform::FileDialogMode::Open);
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
