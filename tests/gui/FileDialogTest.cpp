// The file dialog wrapper: what reaches the dialog and what comes back.
#include "platform/FileDialog.h"
#include "DialogAnswers.h"
#include "platform/Dialogs.h"
#include "platform/ProgramPaths.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileSystemModel>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>

using namespace veltrona;
namespace seam = veltrona::test::dialog_answers;

// Each slot calls platform::ShowFileDialog. Most slots queue an answer through the seam;
// realDialogOffersOneMovie queues none and drives the dialog itself.
class FileDialogTest : public QObject {
    Q_OBJECT
private slots:
    // Runs before every slot and data row, so each count of recorded requests starts at zero and
    // no answer from an earlier row is left queued.
    void init() { seam::Clear(); }

    void requestReachesDialog_data();
    void requestReachesDialog();
    void answerComesBack_data();
    void answerComesBack();
    void realDialogOffersOneMovie();
};

using platform::FileDialogMode;
using platform::FileFilter;
using Filters = QList<FileFilter>;
// Needed so QTest::addColumn and QFETCH accept these types as column values.
Q_DECLARE_METATYPE(Filters)
Q_DECLARE_METATYPE(FileDialogMode)

void FileDialogTest::requestReachesDialog_data() {
    QTest::addColumn<Filters>("filters");
    QTest::addColumn<QString>("folder");
    QTest::addColumn<FileDialogMode>("mode");
    QTest::addColumn<QStringList>("nameFilters");
    QTest::addColumn<QString>("shownFolder");

    const Filters movies = {{QStringLiteral("Video files"), {"*.flv", "*.f4v"}}};
    // A filter is shown as its label, a space and its patterns in parentheses joined by spaces:
    // "Video files" with *.flv and *.f4v gives "Video files (*.flv *.f4v)".
    const QStringList movieFilters = {QStringLiteral("Video files (*.flv *.f4v)")};
    QTest::newRow("one filter, open")
        << movies << QStringLiteral("/srv/movies") << FileDialogMode::Open << movieFilters
        << QStringLiteral("/srv/movies");
    QTest::newRow("two filters, save")
        << Filters{{QStringLiteral("Web page"), {"*.htm", "*.html"}},
                   {QStringLiteral("All files"), {"*.*"}}}
        << QStringLiteral("/srv/www") << FileDialogMode::Save
        << QStringList{QStringLiteral("Web page (*.htm *.html)"), QStringLiteral("All files (*.*)")}
        << QStringLiteral("/srv/www");
    // A label that already has parentheses is kept as is, and "Empty" with no patterns gives no
    // entry at all.
    QTest::newRow("a filter without patterns is left out")
        << Filters{{QStringLiteral("Web page (HTML)"), {"*.html"}}, {QStringLiteral("Empty"), {}}}
        << QStringLiteral("/srv") << FileDialogMode::Save
        << QStringList{QStringLiteral("Web page (HTML) (*.html)")} << QStringLiteral("/srv");
    // An empty folder reaches the dialog as QDir::currentPath().
    QTest::newRow("empty folder: the current folder")
        << movies << QString() << FileDialogMode::Open << movieFilters << QDir::currentPath();
}

void FileDialogTest::requestReachesDialog() {
    QFETCH(Filters, filters);
    QFETCH(QString, folder);
    QFETCH(FileDialogMode, mode);
    // With an answer queued the seam answers, but the request is still recorded for the checks
    // below.
    seam::PushFileAnswer({false, {}});
    platform::ShowFileDialog(nullptr, QStringLiteral("Caption"), QStringLiteral("*.flv;*.f4v"),
                             folder, filters, QStringLiteral("html"), mode);
    // Exactly one request, which relies on init having cleared the records.
    QCOMPARE(seam::ShownFileDialogs().size(), size_t(1));
    const platform::FileDialogRequest& shown = seam::ShownFileDialogs().front();
    QTEST(shown.filters, "nameFilters");
    QTEST(shown.initialFolder, "shownFolder");
    QCOMPARE(shown.mode, mode);
    QCOMPARE(shown.title, QStringLiteral("Caption"));
    QCOMPARE(shown.initialName, QStringLiteral("*.flv;*.f4v"));
    QCOMPARE(shown.defaultExtension, QStringLiteral("html"));
}

void FileDialogTest::answerComesBack_data() {
    QTest::addColumn<bool>("confirmed");
    QTest::addColumn<QString>("answer");
    QTest::addColumn<QString>("expected");

    // 3 + 4090 + 4 = 4097 characters, just over 4 KB.
    const QString longPath =
        QStringLiteral("/m/") + QString(4090, QLatin1Char('a')) + QStringLiteral(".flv");
    QTest::newRow("4 KB path") << true << longPath << longPath;
    QTest::newRow("non-ASCII path")
        << true << QStringLiteral("/home/zoë/Панорама 360°/日本の旅.f4v")
        << QStringLiteral("/home/zoë/Панорама 360°/日本の旅.f4v");
    // On cancel the returned name is the initial name that was passed in, and the empty answer is
    // ignored.
    QTest::newRow("cancel keeps the given name")
        << false << QString() << QStringLiteral("start name.flv");
}

void FileDialogTest::answerComesBack() {
    QFETCH(bool, confirmed);
    QFETCH(QString, answer);
    // Braced as {confirmed, fileName}, the order the FileDialogResult is built in here.
    seam::PushFileAnswer({confirmed, answer});
    const platform::FileDialogChoice choice = platform::ShowFileDialog(
        nullptr, QString(), QStringLiteral("start name.flv"), QString(),
        {{QStringLiteral("All"), {"*.*"}}}, QString(), FileDialogMode::Open);
    QCOMPARE(choice.confirmed, confirmed);
    QTEST(choice.fileName, "expected");
}

// The real dialog: it opens in the folder, lists only the movies, takes one file and hands back
// its full path.
void FileDialogTest::realDialogOffersOneMovie() {
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    // Three empty files, of which only the two movies match the filter.
    for (const char* name : {"a.flv", "b.f4v", "notes.txt"}) {
        QFile f(dir.filePath(QString::fromLatin1(name)));
        QVERIFY(f.open(QIODevice::WriteOnly));
    }

    // Set only when every check in the lambda has passed; a failing QCOMPARE returns from the
    // lambda first.
    bool checked = false;
    // Nothing is queued on the seam, so ShowFileDialog opens the real modal dialog and blocks. A
    // zero timer fires once that dialog's event loop runs.
    QTimer::singleShot(0, this, [&] {
        auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
        if (!dialog)
            return; // the test below fails on an unchecked dialog; nothing would answer it
        // Whatever happens below, the dialog must close or the test would hang.
        auto closer = qScopeGuard([dialog] {
            // After accept the dialog is hidden, so only a dialog left open by a failed check is
            // rejected.
            if (dialog->isVisible())
                dialog->reject();
        });
        QCOMPARE(dialog->windowTitle(), QStringLiteral("Load a movie"));
        QCOMPARE(dialog->fileMode(), QFileDialog::ExistingFile);
        QCOMPARE(dialog->acceptMode(), QFileDialog::AcceptOpen);
        // Canonical paths make the comparison hold even if the temporary folder is reached through
        // a symbolic link.
        QCOMPARE(QDir(dialog->directory()).canonicalPath(), QDir(dir.path()).canonicalPath());
        auto* model = dialog->findChild<QFileSystemModel*>();
        QVERIFY(model);
        const QModelIndex root = model->index(dialog->directory().absolutePath());
        // QTRY_COMPARE retries while the model fills in. A count of 2 means notes.txt is not
        // listed.
        QTRY_COMPARE(model->rowCount(root), 2);
        QStringList listed;
        for (int row = 0; row < model->rowCount(root); ++row)
            listed << model->index(row, 0, root).data().toString();
        listed.sort();
        QCOMPARE(listed, (QStringList{QStringLiteral("a.flv"), QStringLiteral("b.f4v")}));
        auto* name = dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
        QVERIFY(name);
        name->setText(QStringLiteral("b.f4v"));  // as the user types it
        // Accepting with the typed name makes ShowFileDialog return, which ends the wait.
        static_cast<QDialog*>(dialog)->accept(); // as the Open button does
        checked = true;
    });
    const platform::FileDialogChoice choice = platform::ShowFileDialog(
        nullptr, QStringLiteral("Load a movie"), QStringLiteral("*.flv;*.f4v"), dir.path(),
        {{QStringLiteral("Video files"), {"*.flv", "*.f4v"}}}, QString(), FileDialogMode::Open);
    // False here means the lambda stopped early: there was no active file dialog, or a check
    // failed.
    QVERIFY(checked);
    QVERIFY(choice.confirmed);
    // Compared canonically, so a relative or link-based answer still matches the full path of
    // b.f4v.
    QCOMPARE(QFileInfo(choice.fileName).canonicalFilePath(),
             QFileInfo(dir.filePath(QStringLiteral("b.f4v"))).canonicalFilePath());
}

QTEST_MAIN(FileDialogTest)
#include "FileDialogTest.moc"
