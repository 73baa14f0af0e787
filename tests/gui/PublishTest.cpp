// Publishing from the main window, with the dialog seam answering for the user: the checks,
// the save dialog, the messages, the page opened afterwards and the copy's progress. What the
// files hold and how a second publish or a locked folder treats them is the publish tests'
// (tests/integration), which drive the same folder writer.
#include "../integration/ScratchFolder.h"
#include "DialogAnswers.h"
#include "app/MainWindow.h"
#include "app/MovieCopyProgress.h"
#include "app/Publishing.h"
#include "platform/Dialogs.h"
#include "platform/Resources.h"
#include "platform/Shell.h"

#include <QDir>
#include <QFile>
#include <QProgressDialog>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

using namespace veltrona;
namespace seam = veltrona::test::dialog_answers;
using platform::MessageIcon;
using test::Entries;
using test::Read;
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

const QStringList AllFiles = {"config.xml", "index.html", "orbview-app.xml", "orbview.swf",
                              "tour.flv"};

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
        o.moviePath = moviePath.toStdString();
        window->writeOptions(o);
    }

    // Publishes with the save dialog answering pageName (or cancelled when empty).
    void publish(PublishMode mode, const QString& pageName) {
        seam::Clear();
        seam::PushFileAnswer({!pageName.isEmpty(), pageName});
        seam::PushMessageAnswer(platform::MessageAnswer::Ok);
        Publish(*window, mode);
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
        QCOMPARE(opened, QStringList{site + "/index.html"});
        QCOMPARE(messagesWhenOpened, 1); // only after the box was closed
        QCOMPARE(window->readOptions().saveDir, site.toStdString());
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
        Publish(*window, PublishMode::PublishAndTest);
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
        setOptions(2, 1, movie);
        {
            const UnwritableFolder locked(site);
            publish(PublishMode::PublishAndTest, site + "/index.html");
        }
        QCOMPARE(seam::ShownMessages().size(), size_t(1));
        const platform::MessageRequest& shown = seam::ShownMessages()[0];
        QVERIFY(shown.text.startsWith("Publishing failed"));
        for (const QString& name : AllFiles)
            QVERIFY2(shown.text.contains(site + "/" + name), qPrintable(name));
        QCOMPARE(shown.caption, QString("Warning"));
        QCOMPARE(shown.icon, MessageIcon::Exclamation);
        QVERIFY(opened.isEmpty());
    }

    void copyProgressOffersCancel() {
        MovieCopyProgress quick(window.get(), 60000);
        QVERIFY(quick.update(10, 100)); // within the moment: no dialog
        QVERIFY(!quick.dialog());

        MovieCopyProgress slow(window.get(), 0);
        QVERIFY(slow.update(25, 100));
        QVERIFY(slow.dialog() && slow.dialog()->isVisible());
        QCOMPARE(slow.dialog()->value(), 250);
        QPushButton* cancel = slow.dialog()->findChild<QPushButton*>();
        QVERIFY(cancel && cancel->text() == "Cancel");
        QTest::mouseClick(cancel, Qt::LeftButton);
        QVERIFY(!slow.update(50, 100));
    }
};

QTEST_MAIN(PublishTest)
#include "PublishTest.moc"
