// Loading a movie: the open dialog it asks, the path label, the remembered folder and the preview.
#include "app/MovieLoading.h"
#include "../support/MissingTool.h"
#include "DialogAnswers.h"
#include "MovieFixtures.h"
#include "app/MainWindow.h"
#include "app/OptionsStore.h"
#include "app/PathLabel.h"
#include "platform/Dialogs.h"
#include "preview/PreviewPlayer.h"

#include <QDir>
#include <QMediaPlayer>
#include <QTemporaryDir>
#include <QtTest>
#include <memory>

using namespace veltrona;
namespace seam = veltrona::test::dialog_answers;

// init builds a fresh, shown window before each case and cleanup destroys it; the movie made once
// in initTestCase is shared by every case, and an empty m_movie skips the cases that play it.
class MovieLoadingTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup() { m_window.reset(); }

    void asksForOneMovieInLoadDir_data();
    void asksForOneMovieInLoadDir();
    void confirmLoadsAndPlays_data();
    void confirmLoadsAndPlays();
    void cancelOrBlankNameKeepsPreviousMovie_data();
    void cancelOrBlankNameKeepsPreviousMovie();
    void unplayableMovieKeepsNewValues();
    void movieNamedAtStart_data();
    void movieNamedAtStart();

private:
    void loadMovie(const QString& path);

    QTemporaryDir m_dir;
    QString m_movie; // a playable movie in its own folder
    QString m_movieReason;
    std::unique_ptr<MainWindow> m_window;
};

void MovieLoadingTest::initTestCase() {
    QVERIFY(m_dir.isValid());
    QVERIFY(QDir(m_dir.path()).mkpath(QStringLiteral("first")));
    // The movie goes in the folder "first", which the relative names of movieNamedAtStart point
    // into.
    m_movie = fixtures::MakeMovie(fixtures::Movie::H264Flv, m_dir.filePath(QStringLiteral("first")),
                                  QStringLiteral("tour.flv"), &m_movieReason);
}

void MovieLoadingTest::init() {
    // Clears answers and recorded dialogs left by the previous case, so ShownFileDialogs and
    // ShownMessages count only this one.
    seam::Clear();
    m_window = std::make_unique<MainWindow>(StartOptions(QDir::currentPath().toStdString()));
    m_window->show();
}

// Queues a confirmed answer with the path; LoadMovie takes it in place of a real dialog.
void MovieLoadingTest::loadMovie(const QString& path) {
    seam::PushFileAnswer({true, path});
    LoadMovie(*m_window);
}

void MovieLoadingTest::asksForOneMovieInLoadDir_data() {
    QTest::addColumn<QString>("loadDir");
    QTest::addColumn<QString>("shownFolder");
    QTest::newRow("LoadDir") << QStringLiteral("/srv/movies") << QStringLiteral("/srv/movies");
    // An empty LoadDir makes the dialog start in the process's current folder.
    QTest::newRow("empty LoadDir: current folder") << QString() << QDir::currentPath();
}

void MovieLoadingTest::asksForOneMovieInLoadDir() {
    QFETCH(QString, loadDir);
    OptionSet options = m_window->readOptions();
    options.loadDir = loadDir.toStdString();
    m_window->writeOptions(options);
    // A cancelled answer lets LoadMovie return after the dialog, so only the recorded request is
    // checked.
    seam::PushFileAnswer({false, {}});
    LoadMovie(*m_window);
    QCOMPARE(seam::ShownFileDialogs().size(), size_t(1));
    const platform::FileDialogRequest& shown = seam::ShownFileDialogs().front();
    QTEST(shown.initialFolder, "shownFolder");
    QCOMPARE(shown.title, QStringLiteral("Load FLV/F4V movie"));
    // The file patterns are passed as the dialog's initial name, separated by semicolons.
    QCOMPARE(shown.initialName, QStringLiteral("*.flv;*.f4v;*.mp4;*.m4v;*.mov"));
    QCOMPARE(shown.filters,
             (QStringList{QStringLiteral("Video files (*.flv *.f4v *.mp4 *.m4v *.mov)"),
                          QStringLiteral("Flash video files (*.flv *.f4v)")}));
    QCOMPARE(shown.defaultExtension, QString());
    QCOMPARE(shown.mode, platform::FileDialogMode::Open);
}

void MovieLoadingTest::confirmLoadsAndPlays_data() {
    QTest::addColumn<QString>("folder");
    QTest::newRow("plain folder") << QStringLiteral("second");
    // Non-ASCII letters and blanks in the folder, along with the ☼ in the file name, must survive
    // into the label, the options and the player's source.
    QTest::newRow("non-ASCII folder with blanks") << QStringLiteral("Überblick 360°/Панорама");
}

// The movie's own folder becomes LoadDir (not the process's current folder) and the start of
// the next dialog; the path label shows the full path and the movie plays.
void MovieLoadingTest::confirmLoadsAndPlays() {
    if (m_movie.isEmpty())
        SKIP_UNLESS_CI(qPrintable(m_movieReason));
    QFETCH(QString, folder);
    const QString movieFolder = m_dir.filePath(folder);
    QVERIFY(QDir().mkpath(movieFolder));
    const QString movie = QDir(movieFolder).filePath(QStringLiteral("tour ☼.flv"));
    // QFile::copy does not overwrite an existing file, so a copy left by an earlier run is removed
    // first.
    QFile::remove(movie);
    QVERIFY(QFile::copy(m_movie, movie));
    const QString currentBefore = QDir::currentPath();

    loadMovie(movie);

    QCOMPARE(m_window->pathLabel()->path(), movie);
    const OptionSet options = m_window->readOptions();
    QCOMPARE(QString::fromStdString(options.loadDir), movieFolder);
    QCOMPARE(QString::fromStdString(options.moviePath), movie);
    // Loading must not change the process's current folder.
    QCOMPARE(QDir::currentPath(), currentBefore);
    QMediaPlayer* player = m_window->previewPlayer()->mediaPlayer();
    QCOMPARE(player->source().toLocalFile(), movie);
    // Playback starts asynchronously, so the state is polled for up to 10 seconds.
    QTRY_COMPARE_WITH_TIMEOUT(player->playbackState(), QMediaPlayer::PlayingState, 10000);

    // The options file keeps the movie's folder for the next run.
    const QString optionsFile = m_dir.filePath(QStringLiteral("publisher.ini"));
    // The options file is pointed into the temporary folder, so saving does not touch the
    // program's own options file.
    m_window->setOptionsFilePath(optionsFile);
    SaveOptions(*m_window);
    const auto read =
        ReadOptionsFile(optionsFile, StartOptions("/elsewhere"), QStringLiteral("/elsewhere"));
    // Both the outer result and the std::optional inside it must be set before saved is used.
    QVERIFY(read && *read);
    const std::optional<OptionSet>& saved = *read;
    QCOMPARE(QString::fromStdString(saved->loadDir), movieFolder);

    seam::PushFileAnswer({false, {}});
    LoadMovie(*m_window);
    // The next dialog starts in the movie's folder.
    QCOMPARE(seam::ShownFileDialogs().back().initialFolder, movieFolder);
}

void MovieLoadingTest::cancelOrBlankNameKeepsPreviousMovie_data() {
    QTest::addColumn<bool>("confirmed");
    QTest::addColumn<QString>("answer");
    QTest::newRow("cancel") << false << QString();
    // A confirmed answer with only blanks must be handled like a cancel.
    QTest::newRow("confirmed blank name") << true << QStringLiteral("   ");
}

void MovieLoadingTest::cancelOrBlankNameKeepsPreviousMovie() {
    if (m_movie.isEmpty())
        SKIP_UNLESS_CI(qPrintable(m_movieReason));
    QFETCH(bool, confirmed);
    QFETCH(QString, answer);
    // A movie is loaded and playing first, so there is something for the cancelled load to keep.
    loadMovie(m_movie);
    QMediaPlayer* player = m_window->previewPlayer()->mediaPlayer();
    QTRY_COMPARE_WITH_TIMEOUT(player->playbackState(), QMediaPlayer::PlayingState, 10000);
    const OptionSet before = m_window->readOptions();

    seam::PushFileAnswer({confirmed, answer});
    LoadMovie(*m_window);

    QCOMPARE(m_window->readOptions(), before);
    QCOMPARE(m_window->pathLabel()->path(), m_movie);
    QCOMPARE(player->source().toLocalFile(), m_movie);
    QCOMPARE(player->playbackState(), QMediaPlayer::PlayingState);
    const qint64 position = player->position();
    // The position must keep growing, so the movie is still running, not merely left in the
    // playing state.
    QTRY_VERIFY_WITH_TIMEOUT(player->position() > position, 10000);
}

// Path and LoadDir take the new values; the preview shows why the movie does not play, and no
// message box appears.
void MovieLoadingTest::unplayableMovieKeepsNewValues() {
    // The junk file gets its own folder, so the change of LoadDir is visible.
    const QString folder = m_dir.filePath(QStringLiteral("junk"));
    QVERIFY(QDir().mkpath(folder));
    const QString junk = fixtures::MakeJunkMovie(folder, QStringLiteral("broken.flv"));

    loadMovie(junk);

    QCOMPARE(m_window->pathLabel()->path(), junk);
    QCOMPARE(QString::fromStdString(m_window->readOptions().loadDir), folder);
    PreviewPlayer* preview = m_window->previewPlayer();
    // The error text appears once the player has failed, so it is polled.
    QTRY_VERIFY_WITH_TIMEOUT(!preview->errorText().isEmpty(), 10000);
    QVERIFY(preview->errorText().contains(QStringLiteral("broken.flv")));
    // The failure is reported only in the preview; no message box is shown.
    QVERIFY(seam::ShownMessages().empty());
}

void MovieLoadingTest::movieNamedAtStart_data() {
    QTest::addColumn<QString>("given"); // relative to the test's folder
    QTest::addColumn<bool>("loads");
    QTest::newRow("relative name") << QStringLiteral("first/tour.flv") << true;
    QTest::newRow("missing file") << QStringLiteral("first/gone.flv") << false;
    QTest::newRow("folder") << QStringLiteral("first") << false;
}

// A movie named on the command line loads as if chosen in the dialog, without the dialog; a name
// that is no file leaves the path label and LoadDir as they were and the preview says why.
void MovieLoadingTest::movieNamedAtStart() {
    if (m_movie.isEmpty())
        SKIP_UNLESS_CI(qPrintable(m_movieReason));
    QFETCH(QString, given);
    QFETCH(bool, loads);
    const OptionSet before = m_window->readOptions();
    const QString current = QDir::currentPath();
    // The current folder is switched to m_dir so the relative name resolves there, and restored
    // right after so later cases see the old one.
    QVERIFY(QDir::setCurrent(m_dir.path()));
    LoadMovieAtStart(*m_window, given);
    QVERIFY(QDir::setCurrent(current));

    QVERIFY(seam::ShownFileDialogs().empty());
    QVERIFY(seam::ShownMessages().empty());
    PreviewPlayer* preview = m_window->previewPlayer();
    if (loads) {
        // "first/tour.flv" resolves to the absolute path of m_movie.
        QCOMPARE(m_window->pathLabel()->path(), m_movie);
        QCOMPARE(QString::fromStdString(m_window->readOptions().loadDir),
                 QFileInfo(m_movie).absolutePath());
        QTRY_COMPARE_WITH_TIMEOUT(preview->mediaPlayer()->playbackState(),
                                  QMediaPlayer::PlayingState, 10000);
    } else {
        QCOMPARE(m_window->readOptions(), before);
        // The window is new for each case, so its path label is still empty.
        QCOMPARE(m_window->pathLabel()->path(), QString());
        QTRY_VERIFY_WITH_TIMEOUT(!preview->errorText().isEmpty(), 10000);
    }
}

// QTEST_MAIN supplies main and the application; the .moc include is needed because the Q_OBJECT
// class is declared in this .cpp file.
QTEST_MAIN(MovieLoadingTest)
#include "MovieLoadingTest.moc"
