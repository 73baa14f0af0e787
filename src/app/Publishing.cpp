/*
 * Publishes the loaded movie. Publish checks the movie, stops the preview, asks for the page,
 * stores its folder in the options and creates a PublishJob, which runs WritePublishFolder on its
 * own thread. The worker's callbacks keep the newest figures in atomics and return the Cancel
 * flag. The worker posts workerDone to the window's thread, and end() then tells the result and
 * deletes the job, unless holdEnd delays it.
 */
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
#include <QThread>

namespace veltrona {

namespace {

const QString JobName = QStringLiteral("publishJob");

// How long the movie copy may run before its progress dialog appears.
constexpr int ProgressDelayMs = 600;

void Warn(QWidget* parent, const QString& text) {
    platform::ShowMessageBox(parent,
                             {text, QStringLiteral("Warning"), platform::MessageIcon::Exclamation,
                              platform::MessageButtons::Ok});
}

// Publish/Test shows the page as a visitor of a web site sees it: served by the program on the
// loopback address (the Flash emulator refuses pages opened as files). The server lives until
// the program ends or the next Publish/Test replaces it. The browser opens shownName, a page
// beside it (the selector page when the HTML5 files were written).
void ShowThroughLocalServer(MainWindow& window, const QString& page, const QString& shownName) {
    const QString name = QStringLiteral("pageServer");
    // The previous server is deleted before a new port is asked for; with none, findChild gives
    // null and the delete does nothing.
    delete window.findChild<QObject*>(name, Qt::FindDirectChildrenOnly);
    const QFileInfo info(page);
    QString problem;
    const mediamodule::Functions* module = mediamodule::Load(&problem);
    // When the media module cannot be loaded, problem holds the reason that is shown.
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
    // Whatever path servePage put in the URL is replaced; only its host and port are kept.
    url.setPath(QLatin1Char('/') + shownName);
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
    // The name is turned into the path's bytes before trimming, so a name of blanks only counts as
    // no name.
    const std::string name = platform::PathByteString(chosen.fileName);
    if (TrimBlanks(name).empty())
        return {};
    saveDir = chosen.folder();
    return platform::PathText(WithHtmlExtension(name));
}

PublishJob::PublishJob(MainWindow& window, PublishMode mode, OptionSet options,
                       PublishValues values, QString page)
    : QObject(&window), m_window(window), m_mode(mode), m_page(std::move(page)),
      m_shownPage(PageToShow(values)) {
    setObjectName(JobName);
    // The hourglass until the job has ended, its messages included.
    QApplication::setOverrideCursor(Qt::WaitCursor);
    // The options and values are moved into the worker, which reads only this snapshot and never
    // the window's controls.
    m_thread = QThread::create([this, options = std::move(options), values = std::move(values)] {
        // One callback per kind of work: false for the movie copy and true for the HTML5 movie, so
        // the progress shows whose figures they are.
        const auto tell = [this](bool html5Movie) {
            return [this, html5Movie](qint64 copied, qint64 total) {
                m_html5Movie = html5Movie;
                m_copied = copied;
                m_total = total;
                // One call waits in the window's queue at most; it shows the newest figures.
                if (!m_progressPosted.exchange(true))
                    QMetaObject::invokeMethod(this, &PublishJob::showProgress,
                                              Qt::QueuedConnection);
                // Returning false asks WritePublishFolder to stop; cancel() only sets the flag
                // read here.
                return !m_cancelled.load();
            };
        };
        const PublishResult result =
            WritePublishFolder(options, values, PublishProgress{tell(false), tell(true)});
        // The result is copied into the queued call, so workerDone runs on the window's thread.
        QMetaObject::invokeMethod(
            this, [this, result] { workerDone(result); }, Qt::QueuedConnection);
    });
    m_thread->setObjectName(QStringLiteral("publish"));
    m_thread->start();
}

// Restoring the cursor only when end() has not run keeps the override cursor's count balanced.
PublishJob::~PublishJob() {
    if (m_thread) {
        m_cancelled = true;
        m_thread->wait();
        delete m_thread;
    }
    m_progress.reset();
    if (!m_ended)
        QApplication::restoreOverrideCursor();
}

void PublishJob::cancel(bool quietly) {
    m_quiet = m_quiet || quietly;
    m_cancelled = true;
}

void PublishJob::holdEnd(bool hold) {
    m_held = hold;
    // A release that finds a result already waiting ends the job at once; otherwise workerDone
    // ends it.
    if (!m_held && m_result)
        end();
}

void PublishJob::showProgress() {
    m_progressPosted = false;
    // A progress call can arrive after workerDone; with the thread gone it shows nothing. Clearing
    // the flag first lets the next figures post again.
    if (!m_thread)
        return;
    if (!m_progress) {
        // The dialog's Cancel goes through cancel(), setting the same flag the worker's callbacks
        // return.
        m_progress = std::make_unique<MovieCopyProgress>(&m_window, ProgressDelayMs);
        connect(m_progress.get(), &MovieCopyProgress::cancelled, this, [this] { cancel(); });
    }
    m_progress->update(m_copied, m_total, m_html5Movie);
}

void PublishJob::workerDone(const PublishResult& result) {
    // This call is the worker's last step, so the wait returns promptly.
    m_thread->wait();
    delete m_thread;
    m_thread = nullptr;
    m_progress.reset();
    m_result = std::make_unique<PublishResult>(result);
    // A cancel that came too late to stop a successful publish still counts as done.
    if (m_cancelled && !result.succeeded())
        m_outcome = Failure::Cancelled();
    else
        m_outcome = result.done;
    if (!m_held)
        end();
}

void PublishJob::end() {
    // The result is copied out before the reset, so m_result is empty while the message boxes are
    // open.
    const PublishResult result = *m_result;
    m_result.reset();
    m_ended = true; // from here on the window may start the next publish
    if (!m_outcome.ok()) {
        // A cancel answered in the window's close question needs no message of its own.
        if (!(m_outcome.failure().cancelled() && m_quiet))
            Warn(&m_window, PublishResultText(result));
    } else {
        QString text = PublishResultText(result);
        if (const QString warnings = PublishWarningsText(result); !warnings.isEmpty())
            text += QStringLiteral("\n\n") + warnings;
        platform::ShowMessageBox(&m_window, {text, QStringLiteral("Information:"),
                                             platform::MessageIcon::Information,
                                             platform::MessageButtons::Ok});
        if (m_mode == PublishMode::PublishAndTest) {
            ShowThroughLocalServer(m_window, m_page, m_shownPage);
            ShowBlackPageHintOnce(m_window);
        }
    }
    QApplication::restoreOverrideCursor();
    emit finished();
    // deleteLater rather than delete, since end runs inside a call made on this object.
    deleteLater();
}

PublishJob* Publish(MainWindow& window, PublishMode mode) {
    if (RunningPublish(window))
        return nullptr; // one publish at a time
    // The movie is checked before the preview stops or the dialog opens.
    if (const Done checked = CheckMovie(window.readOptions().moviePath); !checked) {
        Warn(&window, platform::FailureReason(checked.failure()));
        return nullptr;
    }
    if (PreviewPlayer* player = window.previewPlayer())
        player->stop();

    std::string saveDir = window.readOptions().saveDir;
    const QString page = AskHtmlFile(&window, saveDir);
    if (page.isEmpty())
        return nullptr;
    // The options are read again after the dialog; this snapshot with the new saveDir is what the
    // worker publishes.
    OptionSet options = window.readOptions();
    options.saveDir = saveDir;
    window.writeOptions(options);

    PublishValues values =
        DerivePublishValues(options, options.moviePath, platform::PathByteString(page));
    return new PublishJob(window, mode, std::move(options), std::move(values), page);
}

PublishJob* RunningPublish(const MainWindow& window) {
    // An ended job that is not yet deleted does not count, so a new publish may start while its
    // messages are still open.
    for (PublishJob* job : window.findChildren<PublishJob*>(JobName, Qt::FindDirectChildrenOnly))
        if (!job->ended())
            return job;
    return nullptr;
}

} // namespace veltrona
