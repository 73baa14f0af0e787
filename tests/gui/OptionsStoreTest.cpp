// The options file between the disk and the main window: what the loader puts into the
// controls, what the saver writes from them, and that no failure ever damages the old file.
#include "app/OptionsStore.h"
#include "../integration/ScratchFolder.h"
#include "app/MainWindow.h"
#include "app/PathLabel.h"
#include "options/OptionsFile.h"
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
#include <unistd.h>

using namespace veltrona;

namespace {

const QString kData = QStringLiteral(VELTRONA_TEST_DATA "/options/");

QByteArray Bytes(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

void Put(const QString& path, const QByteArray& bytes) {
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    QCOMPARE(f.write(bytes), bytes.size());
}

QStringList Entries(const QString& folder) {
    return QDir(folder).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden);
}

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
    explicit Window(const QString& path)
        : window(StartOptions(platform::CurrentFolder().toStdString())) {
        window.setOptionsFilePath(path);
    }
    MainWindow window;
};

} // namespace

class OptionsStoreTest : public QObject {
    Q_OBJECT
private slots:
    void loadedOptionsShowInTheControlsAndSaveTheSameBytes();
    void headerOnlyFile();
    void missingOrUnreadableFileChangesNothing();
    void saverWithoutMovieLeavesTheFileUntouched();
    void failedSaveKeepsTheOldFile_data();
    void failedSaveKeepsTheOldFile();
    void copyOfTheProgramReadsItsOwnFile();
};

void OptionsStoreTest::loadedOptionsShowInTheControlsAndSaveTheSameBytes() {
    QTemporaryDir dir;
    const QString path = dir.filePath("veltrona-publisher.ini");
    QVERIFY(QFile::copy(kData + "full.ini", path));
    Window w(path);
    QSignalSpy tooltips(&w.window, &MainWindow::tooltipHelpChanged);

    LoadOptions(w.window);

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
    QCOMPARE(Text(w.window, 131), QStringLiteral("Harbour tour A/B  at dusk"));
    QCOMPARE(Text(w.window, 137), QStringLiteral("45"));
    QVERIFY(!w.window.menuAction(145)->isChecked());
    QVERIFY(!tooltips.isEmpty());
    QCOMPARE(tooltips.last().at(0).toInt(), 0);
    const OptionSet o = w.window.readOptions();
    QCOMPARE(o.htmlBgColor, 0x12AB34u);
    QCOMPARE(o.blackAreaColor, 0xFF8000u);
    QCOMPARE(o.zoomMax, 180);
    QCOMPARE(o.loadDir, std::string("/home/user/movies"));
    QCOMPARE(o.saveDir, std::string("/srv/www/tour page"));

    // With a movie loaded, the saver writes the same file back, byte for byte.
    w.window.pathLabel()->setPath(QStringLiteral("/m/harbour.flv"));
    QFile::remove(path);
    SaveOptions(w.window);
    QCOMPARE(Bytes(path), Bytes(kData + "full.ini"));
    QCOMPARE(Entries(dir.path()), QStringList{"veltrona-publisher.ini"});
}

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
    QCOMPARE(QString::fromStdString(o.loadDir), QDir::currentPath());
    QCOMPARE(QString::fromStdString(o.saveDir), QDir::currentPath());
}

void OptionsStoreTest::missingOrUnreadableFileChangesNothing() {
    QTemporaryDir dir;
    const QString missing = dir.filePath("missing.ini");
    const QString folder = dir.filePath("folder.ini"); // a folder where the file should be
    QVERIFY(QDir().mkdir(folder));
    for (const QString& path : {missing, folder}) {
        Window w(path);
        OptionSet changed = w.window.readOptions();
        changed.windowSize = 2;
        changed.htmlTitle = "kept";
        w.window.writeOptions(changed);
        LoadOptions(w.window);
        QVERIFY(w.window.readOptions() == changed);
        QVERIFY(w.window.menuAction(145)->isChecked());
    }
    QVERIFY(!QFile::exists(missing));
}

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
    QTest::newRow("write cut short") << "file size limit";
    QTest::newRow("read-only folder") << "read-only folder";
    QTest::newRow("folder at the file's place") << "folder at target";
}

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
        const rlimit small{1024, saved.rlim_max};
        const auto previous = std::signal(SIGXFSZ, SIG_IGN);
        QVERIFY(setrlimit(RLIMIT_FSIZE, &small) == 0);
        written = WriteOptionsFile(path, o);
        setrlimit(RLIMIT_FSIZE, &saved);
        std::signal(SIGXFSZ, previous);
    } else if (obstacle == "read-only folder") {
        Put(path, old);
        const test::UnwritableFolder locked(folder);
        written = WriteOptionsFile(path, o);
    } else {
        QVERIFY(QDir().mkdir(path));
        written = WriteOptionsFile(path, o);
        QVERIFY(QFileInfo(path).isDir());
    }
    QVERIFY(!written);
    if (obstacle != "folder at target")
        QCOMPARE(Bytes(path), old);
    QCOMPARE(Entries(folder), QStringList{"veltrona-publisher.ini"}); // no temporary file left
}

void OptionsStoreTest::copyOfTheProgramReadsItsOwnFile() {
    // The program stored under another name uses the options file of that name, in its folder.
    QTemporaryDir dir, workDir;
    const QString copy = dir.filePath("harbour-tour");
    QVERIFY(QFile::copy(QStringLiteral(VELTRONA_PROGRAM), copy));
    QVERIFY(QFile::setPermissions(copy, QFile::ReadOwner | QFile::ExeOwner));
    const QString own = platform::OptionsFilePathFor(copy);
    QCOMPARE(own, dir.filePath("harbour-tour.ini"));
    QVERIFY(QFile::copy(kData + "full.ini", own));
    QVERIFY(QFile::copy(kData + "header-only.ini", dir.filePath("veltrona-publisher.ini")));

    // Watch which files of the folder the running copy reads.
    const int watch = inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
    QVERIFY(watch >= 0);
    QVERIFY(inotify_add_watch(watch, QFile::encodeName(dir.path()).constData(), IN_ACCESS) >= 0);

    QProcess program;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("QT_QPA_PLATFORM", "offscreen");
    program.setProcessEnvironment(env);
    program.setWorkingDirectory(workDir.path());
    program.setProgram(copy);
    program.start();
    QVERIFY(program.waitForStarted());

    QStringList read;
    const auto collect = [&] {
        alignas(inotify_event) char buf[4096];
        ssize_t n;
        while ((n = ::read(watch, buf, sizeof buf)) > 0)
            for (char* p = buf; p < buf + n;) {
                const auto* e = reinterpret_cast<const inotify_event*>(p);
                if (e->len > 0)
                    read << QString::fromLocal8Bit(e->name);
                p += sizeof(inotify_event) + e->len;
            }
        return read.contains("harbour-tour.ini");
    };
    QTRY_VERIFY_WITH_TIMEOUT(collect(), 60000);
    QTest::qWait(500); // start-up reads one options file only
    collect();
    QCOMPARE(program.state(), QProcess::Running);
    program.kill();
    program.waitForFinished();
    ::close(watch);
    QVERIFY(!read.contains("veltrona-publisher.ini"));
    QVERIFY(!QFile::exists(workDir.filePath("harbour-tour.ini")));
}

QTEST_MAIN(OptionsStoreTest)
#include "OptionsStoreTest.moc"
