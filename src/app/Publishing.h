// Publishing from the main window: the checks, the page name, the files and the messages. The
// files are written on a worker thread, so the window keeps painting and answering while a
// multi-gigabyte movie is copied or rendered; progress comes back and Cancel goes out through
// queued calls.
#pragma once

#include "options/OptionSet.h"
#include "outcome/Outcome.h"
#include "publish/PublishValues.h"

#include <QObject>
#include <QString>
#include <atomic>
#include <memory>
#include <string>

class QThread;
class QWidget;

namespace veltrona {

class MainWindow;
class MovieCopyProgress;
struct PublishResult;

enum class PublishMode {
    Publish,        // "Publish FLV/F4V"
    PublishAndTest, // "Publish/Test FLV/F4V": then the page opens in the browser
};

// One publish under way: its files are written on a thread of its own from a snapshot of the
// options taken before it started. It belongs to the window, shows the busy cursor and, after a
// moment, the copy's progress with Cancel; when the files are written it tells the result in a
// message box, opens the page for Publish/Test (the selector page when the HTML5 files were
// written), sends finished() and deletes itself.
class PublishJob : public QObject {
    Q_OBJECT
public:
    PublishJob(MainWindow& window, PublishMode mode, OptionSet options, PublishValues values,
               QString page);
    // A job still working is cancelled and waited for: nothing half-written stays behind.
    ~PublishJob() override;
    PublishJob(const PublishJob&) = delete;
    PublishJob& operator=(const PublishJob&) = delete;

    // Asks the worker to stop; the folder stays as it was and finished() follows. quietly: the
    // user was already asked (closing the window), so no message tells of the cancel.
    void cancel(bool quietly = false);

    // While held, the end of the work waits: no message box opens inside a question the window
    // is asking. Releasing it ends the job if the work has come to its end meanwhile.
    void holdEnd(bool hold);

    // True until the worker has given its result; the messages may still be open after that.
    bool working() const { return m_thread != nullptr; }
    // True once its result is being told: the window may start the next publish.
    bool ended() const { return m_ended; }
    // How the publish ended, once finished() was sent: done, the failure, or the user's cancel.
    const Done& outcome() const { return m_outcome; }

    // The progress of the copy, from the moment it appears (nullptr until then).
    MovieCopyProgress* progress() const { return m_progress.get(); }

signals:
    // The publish has ended and its messages are closed; the job is deleted soon after.
    void finished();

private:
    void showProgress();
    void workerDone(const PublishResult& result);
    void end();

    MainWindow& m_window;
    PublishMode m_mode;
    QString m_page;
    QString m_shownPage; // the file name beside the page that Publish/Test opens
    QThread* m_thread = nullptr;
    std::unique_ptr<MovieCopyProgress> m_progress;
    std::unique_ptr<PublishResult> m_result; // the worker's result, until it is told
    Done m_outcome;
    std::atomic<bool> m_cancelled{false};
    std::atomic<qint64> m_copied{0};
    std::atomic<qint64> m_total{0};
    std::atomic<bool> m_html5Movie{false}; // the figures are the HTML5 movie's, not the copy's
    std::atomic<bool> m_progressPosted{false};
    bool m_quiet = false;
    bool m_held = false;
    bool m_ended = false;
};

// Checks the movie, asks for the page and starts the job that writes the files; returns it, or
// nullptr when nothing was started (a check failed, the dialog was cancelled, or a publish of
// the window is still under way).
PublishJob* Publish(MainWindow& window, PublishMode mode);

// The publish of that window that has not yet finished, or nullptr.
PublishJob* RunningPublish(const MainWindow& window);

// Asks for the HTML page in the save dialog, starting in saveDir. Returns the full path with the
// ".html" rule applied and sets saveDir to its folder; returns an empty text and leaves saveDir
// as it is when the user cancels or names nothing.
QString AskHtmlFile(QWidget* parent, std::string& saveDir);

} // namespace veltrona
