#include "MovieLoading.h"

#include "MainWindow.h"
#include "options/Blanks.h"
#include "platform/FileDialog.h"
#include "preview/PreviewPlayer.h"

#include <QCoreApplication>
#include <QFileInfo>

namespace veltrona {

namespace {

// The dialog's file types: every movie the program takes, the cameras' MP4, M4V and MOV with the
// Flash movies, and the Flash movies alone.
const QStringList MoviePatterns = {QStringLiteral("*.flv"), QStringLiteral("*.f4v"),
                                   QStringLiteral("*.mp4"), QStringLiteral("*.m4v"),
                                   QStringLiteral("*.mov")};
const QStringList FlashPatterns = {QStringLiteral("*.flv"), QStringLiteral("*.f4v")};

// The chosen movie: its folder is remembered, the path label shows it and the preview plays it.
void ShowAndPlay(MainWindow& window, const QString& fileName, const std::string& folder) {
    OptionSet options = window.readOptions();
    options.loadDir = folder;
    options.moviePath = fileName.toStdString();
    window.writeOptions(options);
    window.previewPlayer()->play(fileName);
}

} // namespace

void LoadMovie(MainWindow& window) {
    const platform::FileDialogChoice choice = platform::ShowFileDialog(
        &window, QStringLiteral("Load FLV/F4V movie"), MoviePatterns.join(QLatin1Char(';')),
        QString::fromStdString(window.readOptions().loadDir),
        {{QStringLiteral("Video files"), MoviePatterns},
         {QStringLiteral("Flash video files"), FlashPatterns}},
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
    ShowAndPlay(window, choice.fileName, choice.folder());
}

void LoadMovieAtStart(MainWindow& window, const QString& path) {
    const QFileInfo file(path);
    if (!file.isFile()) {
        window.previewPlayer()->play(file.absoluteFilePath());
        return;
    }
    ShowAndPlay(window, file.absoluteFilePath(), file.absolutePath().toStdString());
}

} // namespace veltrona
