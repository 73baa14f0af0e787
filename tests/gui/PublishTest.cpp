// Publishing from the main window, with the dialog seam answering for the user: the checks,
// the save dialog, the messages, the page opened afterwards, the copy's progress and the window
// while the files are written on the publish's own thread. What the
// files hold and how a second publish or a locked folder treats them is the publish tests'
// (tests/integration), which drive the same folder writer.
#include "DialogAnswers.h"
#include "MissingTool.h"
#include "MovieFixtures.h"
#include "ScratchFolder.h"
#include "app/BlackPageHint.h"
#include "app/CommandHandler.h"
#include "app/MainWindow.h"
#include "app/MovieCopyProgress.h"
#include "app/Publishing.h"
#include "look/ControlIds.h"
#include "mediamodule/Sound.h"
#include "platform/Dialogs.h"
#include "platform/PathBytes.h"
#include "platform/Resources.h"
#include "platform/Shell.h"

#include <QApplication>
#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QPointer>
#include <QProcess>
#include <QProgressDialog>
#include <QPushButton>
#include <QSocketNotifier>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <csignal>
#include <cstdlib>
#include <fcntl.h>
#include <functional>
#include <optional>
#include <sys/file.h>
#include <unistd.h>

using namespace veltrona;
namespace seam = veltrona::test::dialog_answers;
using platform::MessageIcon;
using test::Entries;
using test::Read;
using test::Snapshot;
using test::Take;
using test::UnwritableFolder;

namespace {

void Write(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

QByteArray Viewer(const char* name) {
    return platform::ResourceBytes("rcdata", name).value_or(QByteArray());
}

// Waits until the job has ended, its messages told, and is gone.
void Finish(PublishJob* job) {
    const QPointer<PublishJob> running(job);
    QTRY_VERIFY_WITH_TIMEOUT(running.isNull(), 30000);
}

// The copy shim's word that a copy of this process has passed a byte: a pipe it writes to, read
// by the window's event loop; seen() tells whether it came.
class CopyMark {
public:
    // inherited: the pipe's writing end is also given to the programs this process starts.
    explicit CopyMark(qint64 byte, std::function<void()> act = {}, bool inherited = false)
        : m_act(std::move(act)) {
        if (::pipe2(m_pipe, O_CLOEXEC) != 0)
            return;
        if (inherited)
            ::fcntl(m_pipe[1], F_SETFD, 0);
        qputenv("SHIM_NOTIFY_AT", QByteArray::number(byte));
        qputenv("SHIM_NOTIFY_FD", QByteArray::number(m_pipe[1]));
        m_notifier = std::make_unique<QSocketNotifier>(m_pipe[0], QSocketNotifier::Read);
        QObject::connect(m_notifier.get(), &QSocketNotifier::activated, [this] {
            char byte = 0;
            if (::read(m_pipe[0], &byte, 1) == 1 && !m_seen) {
                m_seen = true;
                if (m_act)
                    m_act();
            }
        });
    }
    ~CopyMark() {
        qunsetenv("SHIM_NOTIFY_AT");
        qunsetenv("SHIM_NOTIFY_FD");
        m_notifier.reset();
        for (const int fd : m_pipe)
            if (fd >= 0)
                ::close(fd);
    }
    CopyMark(const CopyMark&) = delete;
    CopyMark& operator=(const CopyMark&) = delete;
    bool seen() const { return m_seen; }

private:
    int m_pipe[2] = {-1, -1};
    std::unique_ptr<QSocketNotifier> m_notifier;
    std::function<void()> m_act;
    bool m_seen = false;
};

// The copy goes in 64 KiB steps of this many microseconds while it lives.
class SlowCopy {
public:
    explicit SlowCopy(int stepUs) { qputenv("SHIM_COPY_DELAY_US", QByteArray::number(stepUs)); }
    ~SlowCopy() { qunsetenv("SHIM_COPY_DELAY_US"); }
    SlowCopy(const SlowCopy&) = delete;
    SlowCopy& operator=(const SlowCopy&) = delete;
};

// The progress dialog of the job, once it is shown.
QProgressDialog* ShownProgress(const PublishJob* job) {
    if (!job || !job->progress() || !job->progress()->dialog())
        return nullptr;
    QProgressDialog* dialog = job->progress()->dialog();
    return dialog->isVisible() ? dialog : nullptr;
}

const QStringList AllFiles = {"config.xml", "index.html", "orbview-app.xml", "orbview.swf",
                              "tour.flv"};

// The publish of one fault row, in a process of its own so that a signal can end it: the
// desktop program's window publishes movie into page (AIR for Android, window size 4).
int PublishChild(const QByteArray& movie, const QByteArray& page) {
    int argc = 1;
    char name[] = "publish-child";
    char* argv[] = {name, nullptr};
    QApplication app(argc, argv);
    MainWindow window(StartOptions("/"));
    OptionSet o = window.readOptions();
    o.flashPlayer = 3;
    o.windowSize = 4;
    o.moviePath = movie.toStdString();
    window.writeOptions(o);
    seam::PushFileAnswer({true, platform::PathText(page)});
    seam::PushMessageAnswer(platform::MessageAnswer::Ok);
    if (PublishJob* job = Publish(window, PublishMode::Publish)) {
        QObject::connect(job, &QObject::destroyed, &app, &QCoreApplication::quit);
        return app.exec();
    }
    return 1;
}

} // namespace

class PublishTest : public QObject {
    Q_OBJECT

private:
    QTemporaryDir scratch;
    QString site, movie, startDir;
    std::unique_ptr<MainWindow> window;
    QStringList opened;
    int messagesWhenOpened = -1;

    void setOptions(int target, int size, const QString& moviePath) {
        OptionSet o = window->readOptions();
        o.flashPlayer = target;
        o.windowSize = size;
        o.moviePath = platform::PathByteString(moviePath);
        window->writeOptions(o);
    }

    // The body of a GET of the address; empty when nothing answers.
    static QByteArray Fetch(const QUrl& url) {
        QNetworkAccessManager network;
        QNetworkReply* reply = network.get(QNetworkRequest(url));
        QEventLoop loop;
        QObject::connect(reply, &QNetworkReply::finished, &loop, &QEventLoop::quit);
        QTimer::singleShot(5000, &loop, &QEventLoop::quit);
        loop.exec();
        const QByteArray body =
            reply->error() == QNetworkReply::NoError ? reply->readAll() : QByteArray();
        delete reply;
        return body;
    }

    // Starts a publish with the save dialog answering pageName (or cancelled when empty) and
    // every message box OK; gives the job, or nullptr when none started.
    PublishJob* startPublish(PublishMode mode, const QString& pageName) {
        seam::Clear();
        seam::PushFileAnswer({!pageName.isEmpty(), pageName});
        seam::PushMessageAnswer(platform::MessageAnswer::Ok);
        return Publish(*window, mode);
    }

    // The same, waiting until the publish has ended.
    void publish(PublishMode mode, const QString& pageName) {
        Finish(startPublish(mode, pageName));
    }

    // The window on screen with an 8 MiB movie chosen (bigMovie()), whose copy takes a while.
    QString bigMovie() const { return scratch.path() + "/big.flv"; }
    bool showWithBigMovie() {
        const QString big = bigMovie();
        Write(big, QByteArray(8 << 20, 'b'));
        setOptions(1, 4, big);
        window->show();
        return QTest::qWaitForWindowExposed(window.get());
    }

private slots:
    void init() {
        site = scratch.path() + "/site";
        QDir().mkpath(site);
        startDir = scratch.path() + "/start";
        QDir().mkpath(startDir);
        movie = scratch.path() + "/tour.flv";
        Write(movie, QByteArray(100000, 'v'));
        window = std::make_unique<MainWindow>(StartOptions(startDir.toStdString()));
        opened.clear();
        messagesWhenOpened = -1;
        platform::SetShellRecorder([this](const platform::ShellCall& call) {
            opened << call.program;
            messagesWhenOpened = static_cast<int>(seam::ShownMessages().size());
            return true;
        });
    }

    void cleanup() {
        platform::SetShellRecorder({});
        seam::Clear();
        window.reset();
        QDir(site).removeRecursively();
    }

    void publishTestWritesEveryFileThenOpensThePage() {
        setOptions(3, 4, movie);
        publish(PublishMode::PublishAndTest, site + "/index");

        QCOMPARE(seam::ShownFileDialogs().size(), size_t(1));
        const platform::FileDialogRequest& dialog = seam::ShownFileDialogs()[0];
        QCOMPARE(dialog.title, QString("Publish Html web page"));
        QCOMPARE(dialog.filters, QStringList{"Html Web page (*.html)"});
        QCOMPARE(dialog.initialName, QString("*.html"));
        QCOMPARE(dialog.initialFolder, startDir);
        QCOMPARE(dialog.mode, platform::FileDialogMode::Save);

        QCOMPARE(Entries(site), AllFiles);
        QVERIFY(!Viewer("viewer304").isEmpty());
        QCOMPARE(Read(site + "/orbview.swf"), Viewer("viewer304"));
        QCOMPARE(Read(site + "/tour.flv"), Read(movie));
        QVERIFY(Read(site + "/index.html").startsWith("<html>\r\n"));
        QVERIFY(Read(site + "/config.xml").contains("<movie>tour.flv</movie>"));

        QCOMPARE(seam::ShownMessages().size(), size_t(1));
        QCOMPARE(seam::ShownMessages()[0].text, QString("Publishing succeeded"));
        QCOMPARE(seam::ShownMessages()[0].caption, QString("Information:"));
        QCOMPARE(seam::ShownMessages()[0].icon, MessageIcon::Information);
        // The page is opened as the program's own loopback server serves it.
        QCOMPARE(opened.size(), qsizetype(1));
        const QUrl url(opened[0]);
        QCOMPARE(url.scheme() + "://" + url.host() + url.path(),
                 QString("http://127.0.0.1/index.html"));
        QCOMPARE(Fetch(url), Read(site + "/index.html"));
        QCOMPARE(messagesWhenOpened, 1); // only after the box was closed
        QCOMPARE(window->readOptions().saveDir, site.toStdString());

        // The next Publish/Test replaces the server: the old address answers no more.
        opened.clear();
        publish(PublishMode::PublishAndTest, site + "/index");
        QCOMPARE(opened.size(), qsizetype(1));
        QCOMPARE(Fetch(QUrl(opened[0])), Read(site + "/index.html"));
        if (QUrl(opened[0]).port() != url.port())
            QCOMPARE(Fetch(url), QByteArray());
    }

    // With every item that makes the page play off, the first Publish/Test of the run says why
    // the page stays black, in the window and without a dialog; once only, and never after a
    // plain Publish or with either addition on.
    void blackPageIsExplainedOnceWithoutBlocking() {
        setOptions(3, 4, movie);
        publish(PublishMode::Publish, site + "/index");
        QVERIFY(!window->findChild<QLabel*>(QStringLiteral("blackPageHint")));
        publish(PublishMode::PublishAndTest, site + "/index");
        QCOMPARE(seam::ShownMessages().size(), size_t(1)); // "Publishing succeeded" only
        auto* hint = window->findChild<QLabel*>(QStringLiteral("blackPageHint"));
        QVERIFY(hint);
        QVERIFY(!hint->isHidden());
        QVERIFY(!QApplication::activeModalWidget());
        QCOMPARE(hint->text(), BlackPageHintText());
        QVERIFY(hint->text().contains(QStringLiteral("No browser of 2026 runs Flash by itself")));
        QVERIFY(hint->text().contains(
            QStringLiteral("\u201CInclude the Flash emulator in the page\u201D or "
                           "\u201CAlso make the HTML5 page\u201D")));
        QTest::mouseClick(hint, Qt::LeftButton);
        QVERIFY(hint->isHidden());
        publish(PublishMode::PublishAndTest, site + "/index");
        QVERIFY(hint->isHidden());
        QCOMPARE(window->findChildren<QLabel*>(QStringLiteral("blackPageHint")).size(),
                 qsizetype(1));

        // Either addition makes the page play: no hint then.
        for (bool OptionSet::*addition : {&OptionSet::includeEmulator, &OptionSet::includeHtml5}) {
            MainWindow other(StartOptions(startDir.toStdString()));
            OptionSet withAddition = other.readOptions();
            withAddition.*addition = true;
            QVERIFY(!PageNeedsFlash(withAddition));
            other.writeOptions(withAddition);
            QVERIFY(!ShowBlackPageHintOnce(other));
        }
    }

    // With " Also make the HTML5 page" on, Publish/Test opens the selector page through the
    // program's server, which serves the HTML5 page and its movie too; the page plays, so no
    // hint says it stays black.
    void publishTestWithHtml5OpensTheSelectorPage() {
        QString reason;
        const QString camera = fixtures::MakeMovie(fixtures::Movie::H264F4v, scratch.path(),
                                                   QStringLiteral("cam.f4v"), &reason);
        if (camera.isEmpty())
            SKIP_UNLESS_CI(qPrintable(reason));
        setOptions(1, 4, camera);
        OptionSet o = window->readOptions();
        o.includeHtml5 = true;
        window->writeOptions(o);
        publish(PublishMode::PublishAndTest, site + "/index");

        QCOMPARE(seam::ShownMessages().size(), size_t(1));
        QCOMPARE(seam::ShownMessages()[0].text, QString("Publishing succeeded"));
        QCOMPARE(opened.size(), qsizetype(1));
        const QUrl url(opened[0]);
        QCOMPARE(url.path(), QString("/index-select.html"));
        for (const char* name : {"index-select.html", "index-html5.html", "cam.mp4"})
            QCOMPARE(Fetch(url.resolved(QUrl(QString::fromLatin1(name)))), Read(site + "/" + name));
        QVERIFY(!window->findChild<QLabel*>(QStringLiteral("blackPageHint")));
    }

    void publishDoesNotOpenThePage() {
        setOptions(1, 4, movie);
        publish(PublishMode::Publish, site + "/page.HTML");
        QCOMPARE(seam::ShownMessages().size(), size_t(1));
        QCOMPARE(seam::ShownMessages()[0].text, QString("Publishing succeeded"));
        QVERIFY(opened.isEmpty());
    }

    void movieChecksStopBeforeTheDialog_data() {
        QTest::addColumn<QString>("moviePath");
        QTest::addColumn<QString>("message");
        QTest::newRow("no movie") << QString() << "FLV file not selected";
        QTest::newRow("blank movie") << QString("   ") << "FLV file not selected";
        QTest::newRow("missing movie") << scratch.path() + "/none.flv"
                                       << "FLV file not found";
    }
    void movieChecksStopBeforeTheDialog() {
        QFETCH(QString, moviePath);
        QFETCH(QString, message);
        setOptions(1, 4, moviePath);
        seam::Clear();
        seam::PushMessageAnswer(platform::MessageAnswer::Ok);
        QVERIFY(!Publish(*window, PublishMode::PublishAndTest));
        QCOMPARE(seam::ShownMessages().size(), size_t(1));
        QCOMPARE(seam::ShownMessages()[0].text, message);
        QCOMPARE(seam::ShownMessages()[0].caption, QString("Warning"));
        QCOMPARE(seam::ShownMessages()[0].icon, MessageIcon::Exclamation);
        QVERIFY(seam::ShownFileDialogs().empty());
        QVERIFY(Entries(site).isEmpty());
        QVERIFY(opened.isEmpty());
    }

    void cancelledDialogWritesNothing() {
        setOptions(1, 4, movie);
        publish(PublishMode::PublishAndTest, QString());
        QVERIFY(seam::ShownMessages().empty());
        QVERIFY(Entries(site).isEmpty());
        QCOMPARE(window->readOptions().saveDir, startDir.toStdString());
        QVERIFY(opened.isEmpty());
    }

    void unwritableFolderIsReported() {
        setOptions(3, 4, movie);
        publish(PublishMode::Publish, site + "/index.html");
        setOptions(1, 1, movie);
        {
            const UnwritableFolder locked(site);
            publish(PublishMode::PublishAndTest, site + "/index.html");
        }
        QCOMPARE(seam::ShownMessages().size(), size_t(1));
        const platform::MessageRequest& shown = seam::ShownMessages()[0];
        QCOMPARE(shown.text, "Publishing failed.\n\n" + site +
                                 "/orbview.swf: Permission denied.\n\nNothing in the folder "
                                 "was changed.");
        QCOMPARE(shown.caption, QString("Warning"));
        QCOMPARE(shown.icon, MessageIcon::Exclamation);
        QVERIFY(opened.isEmpty());
    }

    // Each row: the setup, what the message box says, and the folder afterwards: the earlier
    // publish's bytes unchanged, or exactly the new complete set, never a stray file.
    void faultTable_data() {
        QTest::addColumn<QString>("setup");
        QTest::addColumn<QByteArray>("movieName");
        QTest::addColumn<QString>("says");
        QTest::addColumn<bool>("newSet");
        const QByteArray tour = "tour.flv";
        QTest::newRow("link") << "config.xml is a link to a private file" << tour
                              << "Publishing succeeded" << true;
        QTest::newRow("clash") << "movie named orbview.swf" << QByteArray("orbview.swf")
                               << "Two files of the publish would be named orbview.swf" << false;
        QTest::newRow("second publish")
            << "second publish while the first holds the folder" << tour
            << "the folder is busy: another publish is writing into it" << false;
        QTest::newRow("growing") << "movie grows during the copy" << tour
                                 << "the file changed while it was copied" << false;
        QTest::newRow("cancel") << "Cancel at byte 1 MiB" << tour
                                << "tour.flv: the copy was cancelled." << false;
        QTest::newRow("SIGTERM") << "SIGTERM at byte 1 MiB" << tour << "" << false;
        QTest::newRow("FIFO") << "FIFO as the movie" << QByteArray("pipe.flv")
                              << "is a FIFO (named pipe), not a movie file." << false;
        QTest::newRow("long name") << "movie name of 255 bytes" << QByteArray(251, 'm') + ".flv"
                                   << "Publishing succeeded" << true;
        QTest::newRow("not UTF-8")
            << "page and folder names that are not UTF-8" << tour << "Publishing succeeded" << true;
        QTest::newRow("control character")
            << "control character in the movie name" << QByteArray("tour\r.flv")
            << "The movie's file name holds control characters" << false;
        QTest::newRow("disk full")
            << "disk full at byte 1 MiB" << tour << "tour.flv: No space left on device." << false;
        QTest::newRow("custom size")
            << "markup typed into the custom size" << tour << "Publishing succeeded" << true;
        QTest::newRow("no window size")
            << "no window size" << tour << "No window size is chosen" << false;
    }

    void faultTable() {
        QFETCH(QString, setup);
        QFETCH(QByteArray, movieName);
        QFETCH(QString, says);
        QFETCH(bool, newSet);
        const QByteArray root = QFile::encodeName(QFileInfo(scratch.path()).canonicalFilePath());
        QByteArray folder = root + "/site";
        QByteArray page = folder + "/index";
        if (setup == "page and folder names that are not UTF-8") {
            folder = root + "/s\xe9te";
            page = folder + "/p\xe1ge";
            QCOMPARE(mkdir(folder.constData(), 0755), 0);
        }
        const QByteArray rowMovie = root + "/" + movieName;
        const QByteArray content(4 << 20, 'n');
        if (setup == "FIFO as the movie") {
            QCOMPARE(mkfifo(rowMovie.constData(), 0600), 0);
        } else {
            const int fd = ::open(rowMovie.constData(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
            QVERIFY(fd >= 0 && ::write(fd, content.constData(), content.size()) == content.size());
            ::close(fd);
        }

        // The earlier publish: Flash Player, window size 4, another movie.
        const QString earlier = scratch.path() + "/old.flv";
        Write(earlier, "the earlier movie");
        setOptions(1, 4, earlier);
        publish(PublishMode::Publish, platform::PathText(folder + "/index.html"));
        QCOMPARE(seam::ShownMessages().back().text, QString("Publishing succeeded"));
        const QByteArray outside = QFile::encodeName(scratch.path() + "/private");
        Write(QFile::decodeName(outside), "root's own");
        if (setup == "config.xml is a link to a private file") {
            QVERIFY(QFile::remove(QFile::decodeName(folder + "/config.xml")));
            QCOMPARE(symlink(outside.constData(), (folder + "/config.xml").constData()), 0);
        }
        const Snapshot before = Take(folder);

        // The new publish: AIR for Android, window size 4.
        setOptions(3, setup == "no window size" ? 0 : 4, platform::PathText(rowMovie));
        if (setup == "markup typed into the custom size") {
            OptionSet o = window->readOptions();
            o.htmlCustomSize = true;
            window->writeOptions(o);
            QTest::keyClicks(qobject_cast<QLineEdit*>(window->control(181)), "800 onload=alert(1)");
            QTest::keyClicks(qobject_cast<QLineEdit*>(window->control(182)), "4500000");
        }
        int lock = -1;
        if (setup == "second publish while the first holds the folder") {
            lock = ::open(folder.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
            QCOMPARE(flock(lock, LOCK_EX), 0);
        }
        // Acting at a byte of the copy, told by the copy shim: the copy goes slowly meanwhile
        // on the publish's thread, and the window's event loop takes the word.
        std::optional<SlowCopy> slow;
        std::optional<CopyMark> mark;
        if (setup == "movie grows during the copy") {
            slow.emplace(3000);
            mark.emplace(1 << 20, [&] {
                const int fd = ::open(rowMovie.constData(), O_WRONLY | O_APPEND);
                QCOMPARE(::write(fd, content.constData(), 1 << 20), 1 << 20);
                ::close(fd);
            });
        } else if (setup == "Cancel at byte 1 MiB") {
            slow.emplace(15000);
            mark.emplace(1 << 20);
        } else if (setup == "SIGTERM at byte 1 MiB") {
            mark.emplace(1 << 20, std::function<void()>(), true); // the child's copy tells
        }
        if (setup == "disk full at byte 1 MiB")
            qputenv("SHIM_FULL_AFTER", "1048576");

        if (setup == "SIGTERM at byte 1 MiB") {
            QProcess child;
            QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
            env.insert("SHIM_COPY_DELAY_US", "3000");
            env.insert("SHIM_NO_TMPFILE", "1"); // named temporaries: the handler must remove them
            child.setProcessEnvironment(env);
            child.start(QCoreApplication::applicationFilePath(),
                        {"--publish-child", QFile::decodeName(rowMovie), QFile::decodeName(page)});
            QVERIFY(child.waitForStarted());
            QTRY_VERIFY_WITH_TIMEOUT(mark->seen(), 20000);
            ::kill(static_cast<pid_t>(child.processId()), SIGTERM);
            QVERIFY(child.waitForFinished(20000));
            QCOMPARE(child.exitStatus(), QProcess::CrashExit);
        } else if (setup == "Cancel at byte 1 MiB") {
            // The progress dialog's own Cancel button, clicked while the copy runs.
            PublishJob* job = startPublish(PublishMode::Publish, platform::PathText(page));
            QVERIFY(job);
            QTRY_VERIFY_WITH_TIMEOUT(mark->seen(), 20000);
            QTRY_VERIFY_WITH_TIMEOUT(ShownProgress(job), 20000);
            QPushButton* cancel = ShownProgress(job)->findChild<QPushButton*>();
            QVERIFY(cancel && cancel->text() == "Cancel");
            bool cancelled = false;
            connect(job, &PublishJob::finished, this, [&] {
                cancelled = !job->outcome().ok() && job->outcome().failure().cancelled();
            });
            QTest::mouseClick(cancel, Qt::LeftButton);
            Finish(job);
            QVERIFY(cancelled);
        } else {
            publish(PublishMode::Publish, platform::PathText(page));
        }
        if (mark)
            QVERIFY(mark->seen());
        slow.reset();
        mark.reset();
        qunsetenv("SHIM_FULL_AFTER");
        if (lock >= 0)
            ::close(lock);

        if (!says.isEmpty()) {
            QCOMPARE(seam::ShownMessages().size(), size_t(1));
            const QString text = seam::ShownMessages()[0].text;
            QVERIFY2(text.contains(says), qPrintable(text));
            if (!newSet) {
                QVERIFY2(text.endsWith("Nothing in the folder was changed.") ||
                             text.startsWith("The movie "),
                         qPrintable(text));
                QCOMPARE(seam::ShownMessages()[0].caption, QString("Warning"));
            }
        }

        const Snapshot after = Take(folder);
        if (!newSet) {
            QCOMPARE(after, before);
        } else {
            QList<QByteArray> names = {"config.xml",  "index.html", "orbview-app.xml",
                                       "orbview.swf", "old.flv",    movieName};
            names.push_back(page.mid(folder.size() + 1) + ".html");
            std::sort(names.begin(), names.end());
            names.erase(std::unique(names.begin(), names.end()), names.end());
            QCOMPARE(after.keys(), names);
            QCOMPARE(after.value(movieName), content);
            QCOMPARE(after.value("old.flv"), QByteArray("the earlier movie"));
            QCOMPARE(after.value("orbview.swf"), Viewer("viewer304"));
            QVERIFY(after.value("config.xml").contains("<movie>" + movieName + "</movie>"));
            if (setup == "markup typed into the custom size")
                QVERIFY(
                    after.value("index.html").contains("width=8001 height=45000")); // digits only
        }
        QCOMPARE(test::Read(QFile::decodeName(outside)), QByteArray("root's own"));
        ::unlink(rowMovie.constData());
        if (setup == "page and folder names that are not UTF-8") { // names Qt cannot remove
            for (const QByteArray& name : after.keys())
                ::unlink((folder + "/" + name).constData());
            ::rmdir(folder.constData());
        }
    }

    // A big movie is copied on the publish's thread: meanwhile the window paints, its timers
    // run, the hourglass shows and a second publish is refused; the progress appears.
    void windowAnswersWhileTheMovieIsCopied() {
        QVERIFY(showWithBigMovie());
        const SlowCopy slow(15000);
        const CopyMark mark(1 << 20);
        PublishJob* job = startPublish(PublishMode::Publish, site + "/index");
        QVERIFY(job && job->working());
        QVERIFY(QApplication::overrideCursor());
        QCOMPARE(QApplication::overrideCursor()->shape(), Qt::WaitCursor);
        QVERIFY(!Publish(*window, PublishMode::Publish));

        struct Painted : QObject {
            int count = 0;
            bool eventFilter(QObject*, QEvent* event) override {
                count += event->type() == QEvent::Paint;
                return false;
            }
        } painted;
        window->installEventFilter(&painted);
        int ticks = 0;
        QTimer tick;
        connect(&tick, &QTimer::timeout, [&] { ++ticks; });
        tick.start(10);
        QTRY_VERIFY_WITH_TIMEOUT(mark.seen(), 20000);
        window->update();
        QTRY_VERIFY(painted.count > 0);
        QTRY_VERIFY_WITH_TIMEOUT(ShownProgress(job), 20000);
        QVERIFY(job->working());
        QVERIFY(ticks > 10);
        window->removeEventFilter(&painted);

        Finish(job);
        QCOMPARE(seam::ShownMessages().size(), size_t(1));
        QCOMPARE(seam::ShownMessages()[0].text, QString("Publishing succeeded"));
        QCOMPARE(Read(site + "/big.flv"), Read(bigMovie()));
        QCOMPARE(QApplication::overrideCursor(), nullptr);
    }

    // Closing the window while the movie is copied asks to cancel the publish first, whichever
    // way it is closed; the exit question comes only after the publish has ended. OK cancels
    // (nothing of the publish stays in the folder), Cancel lets it finish.
    void closeDuringPublishAsksToCancelFirst_data() {
        QTest::addColumn<bool>("menu");
        QTest::addColumn<bool>("cancel");
        QTest::newRow("close box, cancel the publish") << false << true;
        QTest::newRow("File > Exit, cancel the publish") << true << true;
        QTest::newRow("close box, let it finish") << false << false;
    }
    void closeDuringPublishAsksToCancelFirst() {
        QFETCH(bool, menu);
        QFETCH(bool, cancel);
        mediamodule::SetSoundRecorder([](const QString&, const QString&) {});
        InstallCommandHandler(*window);
        window->setOptionsFilePath(scratch.path() + "/publisher.ini"); // written on exit
        QVERIFY(showWithBigMovie());
        const SlowCopy slow(15000);
        const CopyMark mark(1 << 20);
        PublishJob* job = startPublish(PublishMode::Publish, site + "/index");
        QVERIFY(job);
        seam::Clear();
        QTRY_VERIFY_WITH_TIMEOUT(mark.seen(), 20000);

        const auto answer = cancel ? platform::MessageAnswer::Ok : platform::MessageAnswer::Cancel;
        seam::PushMessageAnswer(answer);                      // "Cancel the publish?"
        seam::PushMessageAnswer(platform::MessageAnswer::Ok); // the publish's own message
        seam::PushMessageAnswer(platform::MessageAnswer::Ok); // "Are you sure?"
        if (menu)
            window->menuAction(ids::Exit)->trigger();
        else
            window->close();
        QVERIFY(window->isVisible());
        QCOMPARE(seam::ShownMessages().size(), size_t(1));
        QCOMPARE(seam::ShownMessages()[0].text,
                 QString("The movie is still being published. Cancel the publish?"));
        QCOMPARE(seam::ShownMessages()[0].caption, QString("Publishing"));
        QVERIFY(seam::ShownMessages()[0].buttons == platform::MessageButtons::OkCancel);
        Finish(job);

        QStringList texts;
        for (const auto& shown : seam::ShownMessages())
            texts << shown.text;
        if (cancel) {
            QTRY_VERIFY(!window->isVisible());
            QCOMPARE(texts.mid(1), QStringList{"Are you sure?"});
            QVERIFY(Entries(site).isEmpty());
        } else {
            QCOMPARE(texts.mid(1), QStringList{"Publishing succeeded"});
            QVERIFY(window->isVisible());
            QCOMPARE(Read(site + "/big.flv"), Read(bigMovie()));
        }
        mediamodule::SetSoundRecorder({});
    }

    void copyProgressOffersCancel() {
        MovieCopyProgress quick(window.get(), 60000);
        QVERIFY(quick.update(10, 100)); // within the moment: no dialog
        QVERIFY(!quick.dialog());

        MovieCopyProgress slow(window.get(), 0);
        QVERIFY(slow.update(25, 100));
        QVERIFY(slow.dialog() && slow.dialog()->isVisible());
        QCOMPARE(slow.dialog()->value(), 250);
        QCOMPARE(slow.dialog()->labelText(), QString("Copying the movie into the web folder..."));
        // The publish goes on to the HTML5 page's movie.
        QVERIFY(slow.update(10, 1000, true));
        QCOMPARE(slow.dialog()->labelText(), QString("Making the movie for the HTML5 page..."));
        QCOMPARE(slow.dialog()->value(), 10);
        QPushButton* cancel = slow.dialog()->findChild<QPushButton*>();
        QVERIFY(cancel && cancel->text() == "Cancel");
        QTest::mouseClick(cancel, Qt::LeftButton);
        QVERIFY(!slow.update(50, 100));
    }
};

int main(int argc, char* argv[]) {
    if (argc == 4 && QByteArray(argv[1]) == "--publish-child")
        return PublishChild(argv[2], argv[3]);
    QApplication app(argc, argv);
    PublishTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "PublishTest.moc"
