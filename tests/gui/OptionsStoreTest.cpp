// The options file between the disk and the main window: what the loader puts into the
// controls, what the saver writes from them, and that no failure ever damages the old file.
#include "app/OptionsStore.h"
#include "DialogAnswers.h"
#include "ScratchFolder.h"
#include "app/MainWindow.h"
#include "app/PathLabel.h"
#include "options/OptionsFile.h"
#include "platform/Dialogs.h"
#include "platform/ProgramPaths.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QProcess>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <csignal>
#include <functional>
#include <sys/inotify.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

using namespace veltrona;
namespace seam = veltrona::test::dialog_answers;

namespace {

// Folder of the sample options files the tests copy; full.ini is the reference file whose bytes
// the saver must reproduce exactly.
const QString kData = QStringLiteral(VELTRONA_TEST_DATA "/options/");

// Whole content of the file at path, or an empty array when it cannot be opened, so the tests can
// compare bytes before and after a save in one call.
QByteArray Bytes(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Replaces the file at path with bytes; a failed open or short write marks the test failed but
// returns only from this helper.
void Put(const QString& path, const QByteArray& bytes) {
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    QCOMPARE(f.write(bytes), bytes.size());
}

// Every name in folder, hidden ones included, so a hidden leftover file also shows up when a test
// expects the options file alone.
QStringList Entries(const QString& folder) {
    return QDir(folder).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden);
}

// These helpers read the state of the control with id through its widget type, so the id must name
// a combo box (Index), check box (Checked) or line edit (Text).
int Index(const MainWindow& w, int id) {
    return qobject_cast<QComboBox*>(w.control(id))->currentIndex();
}
bool Checked(const MainWindow& w, int id) {
    return qobject_cast<QCheckBox*>(w.control(id))->isChecked();
}
QString Text(const MainWindow& w, int id) {
    return qobject_cast<QLineEdit*>(w.control(id))->text();
}

// A window as start-up builds it, reading its options from path.
struct Window {
    // Builds the window from StartOptions for the current folder, as start-up does, then sets path
    // as the file that LoadOptions and SaveOptions use when no other path is passed.
    explicit Window(const QString& path)
        : window(StartOptions(platform::CurrentFolder().toStdString())) {
        window.setOptionsFilePath(path);
    }
    // Public so each test reaches the window as w.window.
    MainWindow window;
};

} // namespace

// Each slot is one test; a slot ending in _data supplies the rows for the slot of the same name,
// which QTest runs once per row.
class OptionsStoreTest : public QObject {
    Q_OBJECT
private slots:
    void loadedOptionsShowInTheControlsAndSaveTheSameBytes();
    void headerOnlyFile();
    void filesThatAreNoOptionsFile_data();
    void filesThatAreNoOptionsFile();
    void programInAReadOnlyFolderKeepsItsOptionsInTheUsersFolder();
    void failedSaveIsReportedOnce();
    void saverWithoutMovieLeavesTheFileUntouched();
    void failedSaveKeepsTheOldFile_data();
    void failedSaveKeepsTheOldFile();
    void copyOfTheProgramReadsItsOwnFile();
};

// Loads full.ini and checks every control against it, then removes the file and saves, so the
// written bytes show that loader and saver together keep each value and its formatting.
void OptionsStoreTest::loadedOptionsShowInTheControlsAndSaveTheSameBytes() {
    QTemporaryDir dir;
    const QString path = dir.filePath("veltrona-publisher.ini");
    QVERIFY(QFile::copy(kData + "full.ini", path));
    Window w(path);
    // The spy is made before LoadOptions so it records the emissions made while loading.
    QSignalSpy tooltips(&w.window, &MainWindow::tooltipHelpChanged);

    LoadOptions(w.window);

    // Each expected value is the one full.ini gives that control.
    QCOMPARE(Index(w.window, 112), 12);
    QCOMPARE(Index(w.window, 116), 9);
    QCOMPARE(Index(w.window, 118), 12);
    QCOMPARE(Index(w.window, 142), 7);
    QCOMPARE(Index(w.window, 140), 12);
    QCOMPARE(Index(w.window, 126), 10);
    QCOMPARE(Index(w.window, 147), 1);
    QCOMPARE(Index(w.window, 184), 1);
    QCOMPARE(Index(w.window, 157), 5);
    QVERIFY(Checked(w.window, 110));
    QVERIFY(!Checked(w.window, 111));
    QVERIFY(!Checked(w.window, 121));
    for (int id : {162, 163, 164, 171, 172, 175, 176, 177})
        QVERIFY2(!Checked(w.window, id), qPrintable(QString::number(id)));
    for (int id : {165, 173, 178})
        QVERIFY2(Checked(w.window, id), qPrintable(QString::number(id)));
    // The double space must survive the load; the loader keeps the value as it stands.
    QCOMPARE(Text(w.window, 131), QStringLiteral("Harbour tour A/B  at dusk"));
    QCOMPARE(Text(w.window, 137), QStringLiteral("45"));
    QVERIFY(!w.window.menuAction(145)->isChecked());
    QVERIFY(!tooltips.isEmpty());
    // Only the last emission counts: whatever loading emitted before, the state it leaves must be
    // Off.
    QVERIFY(tooltips.last().at(0).value<TooltipState>() == TooltipState::Off);
    // Values without a control of their own are checked through readOptions.
    const OptionSet o = w.window.readOptions();
    QCOMPARE(o.htmlBgColor, 0x12AB34u);
    QCOMPARE(o.blackAreaColor, 0xFF8000u);
    QCOMPARE(o.zoomMax, 180);
    QCOMPARE(o.loadDir, std::string("/home/user/movies"));
    QCOMPARE(o.saveDir, std::string("/srv/www/tour page"));

    // With a movie loaded, the saver writes the same file back, byte for byte.
    w.window.pathLabel()->setPath(QStringLiteral("/m/harbour.flv"));
    // Removing the file first means the compared bytes can only come from this save.
    QFile::remove(path);
    SaveOptions(w.window);
    QCOMPARE(Bytes(path), Bytes(kData + "full.ini"));
    // Only the options file remains, so the saver left no temporary file beside it.
    QCOMPARE(Entries(dir.path()), QStringList{"veltrona-publisher.ini"});
}

// With a header and no values, each control takes what the loader gives for an absent key: some
// lists no selection (-1), others their first item, the folders the current folder.
void OptionsStoreTest::headerOnlyFile() {
    QTemporaryDir dir;
    const QString path = dir.filePath("p.ini");
    QVERIFY(QFile::copy(kData + "header-only.ini", path));
    Window w(path);
    LoadOptions(w.window);

    for (int id : {112, 116, 118, 142, 140, 126})
        QCOMPARE(Index(w.window, id), -1);
    for (int id : {147, 184, 157})
        QCOMPARE(Index(w.window, id), 0);
    for (int id : {110, 111, 121})
        QVERIFY(!Checked(w.window, id));
    for (int id : {162, 171, 175})
        QVERIFY(Checked(w.window, id));
    QCOMPARE(Text(w.window, 131), QString());
    QCOMPARE(Text(w.window, 137), QString());
    QVERIFY(!w.window.menuAction(145)->isChecked());
    const OptionSet o = w.window.readOptions();
    QCOMPARE(o.htmlBgColor, 0u);
    QCOMPARE(o.blackAreaColor, 0u);
    QCOMPARE(o.zoomMax, 130);
    // Absent folders become the process's current folder, the same folder Window passed to
    // StartOptions.
    QCOMPARE(QString::fromStdString(o.loadDir), QDir::currentPath());
    QCOMPARE(QString::fromStdString(o.saveDir), QDir::currentPath());
}

void OptionsStoreTest::filesThatAreNoOptionsFile_data() {
    // Each row: what lies at the options file's place, the words of the message (none: no
    // message) and the title in the window afterwards ("kept": nothing changed). None may hang
    // start-up.
    QTest::addColumn<QString>("setup");
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("title");
    // A missing file is no error: no message, and the values set before loading stay.
    QTest::newRow("missing") << "missing"
                             << ""
                             << "kept";
    QTest::newRow("folder") << "folder"
                            << "it is a folder, not a regular file"
                            << "kept";
    QTest::newRow("FIFO") << "fifo"
                          << "it is a FIFO (named pipe), not a regular file"
                          << "kept";
    // The link is judged by what it points to, so the message names a device rather than a link.
    QTest::newRow("link to /dev/zero") << "devzero"
                                       << "it is a device, not a regular file"
                                       << "kept";
    // One byte over the limit the message names.
    QTest::newRow("over 1 MiB") << "huge"
                                << "it is larger than 1048576 bytes"
                                << "kept";
    // Tags inside the title value must neither end the title early nor set other options.
    QTest::newRow("tags in the title") << "tags"
                                       << ""
                                       << "Sale A</HTMLTITLE>B <SAVEDIR>/etc <FLASHPLAYER>4";
    // A byte that is not valid UTF-8 is read as Latin-1, so 0xE9 becomes é.
    QTest::newRow("older Latin-1 file") << "latin1"
                                        << "" << QStringLiteral("Caf\u00e9");
}

// Before loading, the window gets values unlike the start values (windowSize 2, title "kept");
// when the loader refuses the file, the loaded options must equal these, showing that it changes
// nothing rather than resetting.
void OptionsStoreTest::filesThatAreNoOptionsFile() {
    QFETCH(QString, setup);
    QFETCH(QString, message);
    QFETCH(QString, title);
    test::ScratchFolder dir;
    const QString path = dir.path("veltrona-publisher.ini");
    // The bytes of full.ini, edited below for the tags and latin1 rows.
    QByteArray full = Bytes(kData + "full.ini");
    if (setup == "folder")
        QVERIFY(QDir().mkdir(path));
    else if (setup == "fifo")
        QVERIFY(mkfifo(QFile::encodeName(path).constData(), 0600) == 0);
    else if (setup == "devzero")
        QVERIFY(QFile::link("/dev/zero", path));
    else if (setup == "huge")
        QVERIFY(truncate(QFile::encodeName(dir.write("veltrona-publisher.ini", "x")).constData(),
                         (1 << 20) + 1) == 0); // sparse: takes no room on the disk
    else if (setup == "tags")
        dir.write("veltrona-publisher.ini",
                  full.replace("Harbour tour A/B  at dusk",
                               "Sale A</HTMLTITLE>B <SAVEDIR>/etc <FLASHPLAYER>4"));
    else if (setup == "latin1")
        dir.write("veltrona-publisher.ini", full.replace("Harbour tour A/B  at dusk", "Caf\xe9"));

    Window w(path);
    OptionSet changed = w.window.readOptions();
    changed.windowSize = 2;
    changed.htmlTitle = "kept";
    w.window.writeOptions(changed);
    // Clear drops earlier messages and answers; one Ok answer is queued for the warning the
    // refused rows expect.
    seam::Clear();
    seam::PushMessageAnswer(platform::MessageAnswer::Ok);
    LoadOptions(w.window);
    const OptionSet loaded = w.window.readOptions();
    QCOMPARE(QString::fromStdString(loaded.htmlTitle), title);
    if (title == "kept") {
        QVERIFY(loaded == changed);
    } else {
        // The rest of the file is read as it stands: the tags in the title set nothing.
        QCOMPARE(loaded.flashPlayer, 4);
        // 13 comes from the file and replaces the 2 set before loading.
        QCOMPARE(loaded.windowSize, 13);
        QCOMPARE(loaded.saveDir, std::string("/srv/www/tour page"));
        // Saved back as UTF-8, the title whole.
        w.window.pathLabel()->setPath(QStringLiteral("/m/harbour.flv"));
        SaveOptions(w.window);
        // The title is written whole between one pair of tags, as UTF-8, with a CRLF line end.
        QVERIFY(Bytes(path).contains("<HTMLTITLE>" + title.toUtf8() + "</HTMLTITLE>\r\n"));
    }
    const auto& shown = seam::ShownMessages();
    if (message.isEmpty()) {
        QCOMPARE(shown.size(), size_t(0));
    } else {
        QCOMPARE(shown.size(), size_t(1));
        QCOMPARE(shown[0].caption, QStringLiteral("Warning"));
        QVERIFY2(shown[0].text.contains(message) && shown[0].text.contains(path) &&
                     shown[0].text.contains("starts with the start values"),
                 qPrintable(shown[0].text));
    }
    // Loading never makes a missing file.
    QVERIFY(setup != "missing" || !QFile::exists(path));
}

// Where the options are read and saved depends on whether the program's folder can be written;
// once saving moves to the user's folder, the file beside the program keeps its bytes.
void OptionsStoreTest::programInAReadOnlyFolderKeepsItsOptionsInTheUsersFolder() {
    test::ScratchFolder dir;
    const QString program = dir.make("opt") + "/veltrona-publisher";
    const QString beside = dir.path("opt/veltrona-publisher.ini");
    const QString configHome = dir.path("config");
    const QString own = configHome + "/veltrona-publisher/veltrona-publisher.ini";
    QVERIFY(QFile::copy(kData + "full.ini", beside));

    // A folder the user can write: the file beside the program, for reading and saving.
    auto location = platform::OptionsFileLocationFor(program, configHome);
    QCOMPARE(location.readPath, beside);
    QCOMPARE(location.savePath, beside);

    // From here on opt cannot be written, so the location is asked again and saving moves to the
    // user's own file under configHome.
    test::UnwritableFolder readOnly(dir.path("opt"));
    location = platform::OptionsFileLocationFor(program, configHome);
    QCOMPARE(location.readPath, beside); // the user's own file does not exist yet
    QCOMPARE(location.savePath, own);

    Window w(location.savePath);
    seam::Clear();
    LoadOptions(w.window, location.readPath);
    QCOMPARE(w.window.readOptions().htmlTitle, std::string("Harbour tour A/B  at dusk"));
    OptionSet o = w.window.readOptions();
    o.htmlTitle = "Saved by the user";
    w.window.writeOptions(o);
    w.window.pathLabel()->setPath(QStringLiteral("/m/harbour.flv"));
    SaveOptions(w.window); // makes the folder
    // No warning: the save into the newly made folder succeeded.
    QCOMPARE(seam::ShownMessages().size(), size_t(0));
    QCOMPARE(Bytes(beside), Bytes(kData + "full.ini"));

    // Once the user's file exists it is read instead of the one beside the program.
    location = platform::OptionsFileLocationFor(program, configHome);
    QCOMPARE(location.readPath, own);
    Window next(location.savePath);
    LoadOptions(next.window, location.readPath);
    QCOMPARE(next.window.readOptions().htmlTitle, std::string("Saved by the user"));
}

// Two saves into an unwritable folder show one message; the second failure is not reported again,
// and the text carries the system's reason.
void OptionsStoreTest::failedSaveIsReportedOnce() {
    test::ScratchFolder dir;
    const QString folder = dir.make("program");
    Window w(folder + "/veltrona-publisher.ini");
    // A movie path is set because the saver writes nothing without one, as
    // saverWithoutMovieLeavesTheFileUntouched shows.
    w.window.pathLabel()->setPath(QStringLiteral("/m/harbour.flv"));
    test::UnwritableFolder readOnly(folder);
    seam::Clear();
    seam::PushMessageAnswer(platform::MessageAnswer::Ok);
    SaveOptions(w.window);
    SaveOptions(w.window);
    const auto& shown = seam::ShownMessages();
    QCOMPARE(shown.size(), size_t(1));
    QCOMPARE(shown[0].text, "The options could not be saved to " + folder +
                                "/veltrona-publisher.ini: Permission denied.");
}

// With an empty or blank movie path the saver does nothing: the file keeps its bytes even when
// they are no options file, and no other file appears.
void OptionsStoreTest::saverWithoutMovieLeavesTheFileUntouched() {
    QTemporaryDir dir;
    const QString path = dir.filePath("p.ini");
    const QByteArray old = "not even an options file\n";
    Put(path, old);
    Window w(path);
    OptionSet o = w.window.readOptions();
    o.htmlTitle = "changed";
    w.window.writeOptions(o);
    for (const char* moviePath : {"", "   "}) {
        w.window.pathLabel()->setPath(QString::fromUtf8(moviePath));
        SaveOptions(w.window);
        QCOMPARE(Bytes(path), old);
        QCOMPARE(Entries(dir.path()), QStringList{"p.ini"});
    }
}

void OptionsStoreTest::failedSaveKeepsTheOldFile_data() {
    QTest::addColumn<QString>("obstacle");
    // Each row makes WriteOptionsFile fail at a different point.
    QTest::newRow("write cut short") << "file size limit";
    QTest::newRow("read-only folder") << "read-only folder";
    QTest::newRow("folder at the file's place") << "folder at target";
}

// WriteOptionsFile must report failure, leave the old file as it was and leave no other file in
// the folder.
void OptionsStoreTest::failedSaveKeepsTheOldFile() {
    QFETCH(QString, obstacle);
    QTemporaryDir dir;
    QVERIFY(QFile::setPermissions(dir.path(), QFile::ReadOwner | QFile::WriteOwner |
                                                  QFile::ExeOwner | QFile::ReadOther |
                                                  QFile::ExeOther));
    const QString folder = dir.filePath("program");
    QVERIFY(QDir().mkdir(folder));
    const QString path = folder + "/veltrona-publisher.ini";
    const QByteArray old = Bytes(kData + "full.ini");

    OptionSet o = StartOptions("/somewhere");
    o.moviePath = "/m/tour.flv";
    o.htmlTitle = std::string(4000, 'x'); // more than the size limit lets through
    bool written = true;
    if (obstacle == "file size limit") {
        Put(path, old);
        rlimit saved{};
        QVERIFY(getrlimit(RLIMIT_FSIZE, &saved) == 0);
        // The soft limit drops to 1024 bytes, keeping the hard limit, so writing the
        // 4000-character title stops part way.
        const rlimit small{1024, saved.rlim_max};
        // Passing RLIMIT_FSIZE raises SIGXFSZ, which ends the process by default; ignored, the
        // write returns an error instead.
        const auto previous = std::signal(SIGXFSZ, SIG_IGN);
        QVERIFY(setrlimit(RLIMIT_FSIZE, &small) == 0);
        written = WriteOptionsFile(path, o).ok();
        // Limit and handler are restored right after the write, before the checks below.
        setrlimit(RLIMIT_FSIZE, &saved);
        std::signal(SIGXFSZ, previous);
    } else if (obstacle == "read-only folder") {
        Put(path, old);
        // While locked lives, the folder cannot be written, so the save cannot place a new file
        // there.
        const test::UnwritableFolder locked(folder);
        written = WriteOptionsFile(path, o).ok();
    } else {
        // A folder where the file should go: the save fails and the folder stays.
        QVERIFY(QDir().mkdir(path));
        written = WriteOptionsFile(path, o).ok();
        QVERIFY(QFileInfo(path).isDir());
    }
    QVERIFY(!written);
    // A folder has no bytes to compare, so only the other rows check content.
    if (obstacle != "folder at target")
        QCOMPARE(Bytes(path), old);
    QCOMPARE(Entries(folder), QStringList{"veltrona-publisher.ini"}); // no temporary file left
}

void OptionsStoreTest::copyOfTheProgramReadsItsOwnFile() {
    // The program stored under another name uses the options file of that name, in its folder.
    QTemporaryDir dir, workDir;
    const QString copy = dir.filePath("harbour-tour");
    QVERIFY(QFile::copy(QStringLiteral(VELTRONA_PROGRAM), copy));
    // Read and execute for the owner only.
    QVERIFY(QFile::setPermissions(copy, QFile::ReadOwner | QFile::ExeOwner));
    // The options file name follows the program's name: harbour-tour gives harbour-tour.ini in the
    // same folder.
    const QString own = platform::OptionsFilePathFor(copy);
    QCOMPARE(own, dir.filePath("harbour-tour.ini"));
    QVERIFY(QFile::copy(kData + "full.ini", own));
    // A header-only file under the usual name, which the copy must not read.
    QVERIFY(QFile::copy(kData + "header-only.ini", dir.filePath("veltrona-publisher.ini")));

    // Watch which files of the folder the running copy reads.
    const int watch = inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
    QVERIFY(watch >= 0);
    QVERIFY(inotify_add_watch(watch, QFile::encodeName(dir.path()).constData(), IN_ACCESS) >= 0);

    QProcess program;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    // The offscreen platform lets the program start without a display.
    env.insert("QT_QPA_PLATFORM", "offscreen");
    program.setProcessEnvironment(env);
    // An empty working folder, so a file the program made relative to it would show in the last
    // check.
    program.setWorkingDirectory(workDir.path());
    program.setProgram(copy);
    program.start();
    QVERIFY(program.waitForStarted());

    QStringList read;
    // Reads every waiting event, adds each named file to read, and tells whether the copy's own
    // options file has been read yet.
    const auto collect = [&] {
        alignas(inotify_event) char buf[4096];
        ssize_t n;
        while ((n = ::read(watch, buf, sizeof buf)) > 0)
            for (char* p = buf; p < buf + n;) {
                const auto* e = reinterpret_cast<const inotify_event*>(p);
                if (e->len > 0)
                    read << QString::fromLocal8Bit(e->name);
                // Each event is followed by its name of len bytes, so the next event starts after
                // both.
                p += sizeof(inotify_event) + e->len;
            }
        return read.contains("harbour-tour.ini");
    };
    // Up to 60 seconds for the program to start and read its options.
    QTRY_VERIFY_WITH_TIMEOUT(collect(), 60000);
    QTest::qWait(500); // start-up reads one options file only
    // A last collect picks up reads made after the first one, such as of the other options file.
    collect();
    // The program still runs: its options did not make it quit.
    QCOMPARE(program.state(), QProcess::Running);
    program.kill();
    program.waitForFinished();
    ::close(watch);
    QVERIFY(!read.contains("veltrona-publisher.ini"));
    // Nothing was written under the copy's name in the working folder.
    QVERIFY(!QFile::exists(workDir.filePath("harbour-tour.ini")));
}

QTEST_MAIN(OptionsStoreTest)
#include "OptionsStoreTest.moc"
