// The two colour dialogs on a real X display (run under Xvfb, without a window manager): each is
// titled after its option, stays a transient of the main window, opens apart from the other, and
// comes to the front with the focus when its button is clicked while it is open. Their custom
// colours are the program's own: Qt's settings file that every Qt program of the user shares is
// left byte for byte as it was.
#include "app/MainWindow.h"
#include "app/Startup.h"
#include "look/ControlIds.h"
#include "platform/Dialogs.h"

#include <QApplication>
#include <QColorDialog>
#include <QDir>
#include <QFile>
#include <QPointer>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <memory>

#include "XView.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>

using namespace veltrona;

namespace {

// A home folder of the test's own, set before Qt reads any setting.
QTemporaryDir* Home() {
    static QTemporaryDir home;
    return &home;
}

// What another Qt program of the user left in the shared file: its own custom colours and
// other settings, written as Qt writes them.
const QByteArray SharedSettings = "[FileDialog]\n"
                                  "history=/home/user/Videos\n"
                                  "\n"
                                  "[Qt]\n"
                                  "customColors\\0=4294901760\n"
                                  "customColors\\1=4278255360\n"
                                  "customColors\\2=4278190335\n";

QString SharedSettingsFile() {
    return Home()->filePath(QStringLiteral("config/QtProject.conf"));
}

QColorDialog* DialogTitled(const QString& title) {
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* d = qobject_cast<QColorDialog*>(w);
            d && d->isVisible() && d->windowTitle() == title)
            return d;
    return nullptr;
}

// What the shared settings folder holds, but for the folder the sound server's client library
// makes there for its own cookie the first time a click sound plays: that is not the program's
// doing, and when it happens depends on how soon the sound starts.
QStringList SharedFolderEntries() {
    QStringList entries = QDir(Home()->filePath(QStringLiteral("config")))
                              .entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden);
    entries.removeAll(QStringLiteral("pulse"));
    return entries;
}

QString OptionsFile() {
    return Home()->filePath(QStringLiteral("publisher.ini"));
}

int OpenColourDialogs() {
    int open = 0;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (qobject_cast<QColorDialog*>(w) && w->isVisible())
            ++open;
    return open;
}

// The main window as the program starts it, custom colours included.
struct Started {
    std::unique_ptr<MainWindow> window;
    Started() {
        window = StartMainWindow({OptionsFile(), OptionsFile()}, QDir::tempPath());
        window->show();
    }
    QPushButton* button(int id) const { return qobject_cast<QPushButton*>(window->control(id)); }
};

} // namespace

class ColourDialogsTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { QCOMPARE(QGuiApplication::platformName(), QStringLiteral("xcb")); }

    void dialogsStayFindable() {
        XView x;
        QVERIFY(x.ok());
        Started s;
        QVERIFY(QTest::qWaitForWindowExposed(s.window.get()));
        const Window main = s.window->winId();

        QTest::mouseClick(s.button(ids::HtmlBgColorButton), Qt::LeftButton);
        QColorDialog* background = DialogTitled(QStringLiteral("Html BGColor"));
        QVERIFY(background);
        QVERIFY(QTest::qWaitForWindowExposed(background));
        QTest::mouseClick(s.button(ids::BlackAreaColorButton), Qt::LeftButton);
        QColorDialog* blackArea = DialogTitled(QStringLiteral("Black Area Color"));
        QVERIFY(blackArea);
        QVERIFY(QTest::qWaitForWindowExposed(blackArea));

        // Transients of the main window, not modal, the second one offset from the first.
        for (QColorDialog* d : {background, blackArea}) {
            QCOMPARE(x.transientFor(d->winId()), main);
            QCOMPARE(d->windowModality(), Qt::NonModal);
        }
        QCOMPARE(blackArea->pos() - background->pos(), QPoint(48, 48));

        // The main window comes on top (a click on it, under a window manager); the button of a
        // dialog that is still open brings that dialog back, with the focus, and opens no other.
        s.window->raise();
        s.window->activateWindow();
        QTRY_COMPARE(x.topmost(), main);
        QTest::mouseClick(s.button(ids::HtmlBgColorButton), Qt::LeftButton);
        QTRY_COMPARE(x.topmost(), Window(background->winId()));
        QTRY_COMPARE(x.focus(), Window(background->winId()));
        QTRY_COMPARE(QApplication::activeWindow(), background);
        QCOMPARE(OpenColourDialogs(), 2);

        // The same for the other one.
        QTest::mouseClick(s.button(ids::BlackAreaColorButton), Qt::LeftButton);
        QTRY_COMPARE(x.topmost(), Window(blackArea->winId()));
        QTRY_COMPARE(x.focus(), Window(blackArea->winId()));
        QCOMPARE(OpenColourDialogs(), 2);
    }

    // Custom colours start black, whatever other programs keep in the shared file, and stay
    // shared by both dialogs for the run; choosing, cancelling, adding a custom colour and
    // closing the program leave the shared file as it was.
    void sharedSettingsLeftAlone() {
        const QStringList before = SharedFolderEntries();
        {
            Started s;
            QVERIFY(QTest::qWaitForWindowExposed(s.window.get()));
            for (int i = 0; i < QColorDialog::customCount(); ++i)
                QCOMPARE(QColorDialog::customColor(i), QColor(0, 0, 0));
            QTest::mouseClick(s.button(ids::HtmlBgColorButton), Qt::LeftButton);
            QTest::mouseClick(s.button(ids::BlackAreaColorButton), Qt::LeftButton);
            QColorDialog* background = DialogTitled(QStringLiteral("Html BGColor"));
            QColorDialog* blackArea = DialogTitled(QStringLiteral("Black Area Color"));
            QVERIFY(background && blackArea);
            const QPointer<QColorDialog> backgroundGone(background), blackAreaGone(blackArea);
            QColorDialog::setCustomColor(4, QColor(10, 20, 30)); // "Add to Custom Colors"
            background->setCurrentColor(QColor(0, 128, 255));
            background->accept();
            blackArea->reject();
            QTRY_VERIFY(!DialogTitled(QStringLiteral("Html BGColor")));
            QTRY_VERIFY(!DialogTitled(QStringLiteral("Black Area Color")));
            QCOMPARE(s.window->readOptions().htmlBgColor, MakeColour(0, 128, 255));
            // The closed dialogs are deleted from the event loop.
            QTRY_VERIFY(backgroundGone.isNull() && blackAreaGone.isNull());

            // One more left open until the program ends.
            QTest::mouseClick(s.button(ids::HtmlBgColorButton), Qt::LeftButton);
            QVERIFY(DialogTitled(QStringLiteral("Html BGColor")));
            QCOMPARE(QColorDialog::customColor(4), QColor(10, 20, 30));
        }
        QFile shared(SharedSettingsFile());
        QVERIFY(shared.open(QIODevice::ReadOnly));
        QCOMPARE(shared.readAll(), SharedSettings);
        QCOMPARE(SharedFolderEntries(), before);
    }
};

int main(int argc, char* argv[]) {
    // Qt's settings of this test live in a home of its own, where another program left its
    // custom colours before the test starts.
    QTemporaryDir* home = Home();
    QDir(home->path()).mkpath(QStringLiteral("config"));
    QFile shared(SharedSettingsFile());
    if (!shared.open(QIODevice::WriteOnly) || shared.write(SharedSettings) != SharedSettings.size())
        return 1;
    shared.close();
    qputenv("HOME", home->path().toLocal8Bit());
    qputenv("XDG_CONFIG_HOME", home->filePath(QStringLiteral("config")).toLocal8Bit());

    QApplication app(argc, argv);
    ColourDialogsTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "ColourDialogsTest.moc"
