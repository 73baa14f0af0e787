#include "Publishing.h"

#include "BlackPageHint.h"
#include "MainWindow.h"
#include "MovieCopyProgress.h"
#include "disk/PublishFolder.h"
#include "disk/PublishMessages.h"
#include "mediamodule/MediaModule.h"
#include "options/Blanks.h"
#include "platform/Dialogs.h"
#include "platform/FileDialog.h"
#include "platform/PathBytes.h"
#include "platform/Shell.h"
#include "preview/PreviewPlayer.h"
#include "publish/PageName.h"
#include "publish/PublishValues.h"

#include <QApplication>
#include <QFileInfo>

namespace veltrona {

namespace {

// How long the movie copy may run before its progress dialog appears.
constexpr int ProgressDelayMs = 600;

void Warn(QWidget* parent, const QString& text) {
    platform::ShowMessageBox(parent,
                             {text, QStringLiteral("Warning"), platform::MessageIcon::Exclamation,
                              platform::MessageButtons::Ok});
}

// Publish/Test shows the page as a visitor of a web site sees it: served by the program on the
// loopback address (the Flash emulator refuses pages opened as files). The server lives until
// the program ends or the next Publish/Test replaces it.
void ShowThroughLocalServer(MainWindow& window, const QString& page) {
    const QString name = QStringLiteral("pageServer");
    delete window.findChild<QObject*>(name, Qt::FindDirectChildrenOnly);
    const QFileInfo info(page);
    QString problem;
    const mediamodule::Functions* module = mediamodule::Load(&problem);
    if (!module) {
        Warn(&window, QStringLiteral("The page cannot be shown: %1").arg(problem));
        return;
    }
    QUrl url;
    QObject* server = module->servePage(info.absolutePath(), info.fileName(), &window, &url);
    if (!server) {
        Warn(&window, QStringLiteral("The page cannot be shown: no port on 127.0.0.1 could be "
                                     "opened for it."));
        return;
    }
    server->setObjectName(name); // owned by the window from now on
    platform::OpenWithDesktop(url.toString(QUrl::FullyEncoded));
}

} // namespace

QString AskHtmlFile(QWidget* parent, std::string& saveDir) {
    const platform::FileDialogChoice chosen =
        platform::ShowFileDialog(parent, QStringLiteral("Publish Html web page"),
                                 QStringLiteral("*.html"), QString::fromStdString(saveDir),
                                 {{QStringLiteral("Html Web page"), {QStringLiteral("*.html")}}},
                                 QString(), platform::FileDialogMode::Save);
    if (!chosen.confirmed)
        return {};

    // Redraw the window where the dialog was before the work starts.
    if (parent)
        parent->repaint();
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);

    const std::string name = platform::PathByteString(chosen.fileName);
    if (TrimBlanks(name).empty())
        return {};
    saveDir = chosen.folder();
    return platform::PathText(WithHtmlExtension(name));
}

void Publish(MainWindow& window, PublishMode mode) {
    if (const auto problem = CheckMovie(window.readOptions().moviePath)) {
        Warn(&window, *problem);
        return;
    }
    if (PreviewPlayer* player = window.previewPlayer())
        player->stop();

    std::string saveDir = window.readOptions().saveDir;
    const QString page = AskHtmlFile(&window, saveDir);
    if (page.isEmpty())
        return;
    OptionSet options = window.readOptions();
    options.saveDir = saveDir;
    window.writeOptions(options);

    const PublishValues values =
        DerivePublishValues(options, options.moviePath, platform::PathByteString(page));
    PublishResult result;
    {
        MovieCopyProgress progress(&window, ProgressDelayMs);
        result = WritePublishFolder(options, values, [&progress](qint64 copied, qint64 total) {
            return progress.update(copied, total);
        });
    }

    if (!result.succeeded()) {
        Warn(&window, PublishResultText(result));
        return;
    }
    platform::ShowMessageBox(&window,
                             {PublishResultText(result), QStringLiteral("Information:"),
                              platform::MessageIcon::Information, platform::MessageButtons::Ok});
    if (mode == PublishMode::PublishAndTest) {
        ShowThroughLocalServer(window, page);
        ShowBlackPageHintOnce(window);
    }
}

} // namespace veltrona
