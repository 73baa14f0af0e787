// The main window under a desktop whose platform theme sets a large font (qt6ct, DejaVu Sans
// 16 pt): the program keeps the design's font, so every control is as the golden dump has it and
// every caption fits its control.
#include "../support/MissingTool.h"
#include "WindowDump.h"
#include "app/MainWindow.h"
#include "look/ControlLook.h"

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFontDatabase>
#include <QLabel>
#include <QTemporaryDir>
#include <QTest>

using namespace veltrona;

class DesktopFontTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() {
        // The theme must be in effect, or the test shows nothing.
        const QFont desktop = QFontDatabase::systemFont(QFontDatabase::GeneralFont);
        if (desktop.family() != QStringLiteral("DejaVu Sans"))
            SKIP_UNLESS_CI("the qt6ct platform theme is not installed (scripts/deps test)");
        QCOMPARE(desktop.pointSize(), 16);
    }

    void windowKeepsTheDesignFont() {
        MainWindow window(StartOptions("/tmp"));
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        // The theme sets the desktop's font once the program runs: let it.
        QTest::qWait(100);
        QCOMPARE(QApplication::font(), DesignFont());

        // The golden dumps were made with the platform's default font standing for the
        // window's font.
        QString dump = test::DumpControls(window.clientArea());
        dump.replace(QStringLiteral("font=Liberation Sans/11"),
                     QStringLiteral("font=Sans Serif/-1"));
        const QString difference = test::CompareWithGolden(dump, "main-window");
        QVERIFY2(difference.isEmpty(), qPrintable(difference));

        // The lists' narrow face is found, not another in its place.
        for (QComboBox* list : window.clientArea()->findChildren<QComboBox*>())
            QCOMPARE(QFontInfo(list->font()).family(), QStringLiteral("Liberation Sans Narrow"));

        // Every one-line caption fits its control.
        for (QWidget* w : window.clientArea()->findChildren<QWidget*>()) {
            QString caption;
            if (auto* label = qobject_cast<QLabel*>(w); label && !label->wordWrap())
                caption = label->text();
            else if (auto* button = qobject_cast<QAbstractButton*>(w))
                caption = button->text();
            caption = caption.trimmed();
            if (caption.isEmpty() || caption.contains(QLatin1Char('\n')) || !w->isVisible())
                continue;
            const int width = QFontMetrics(w->font()).horizontalAdvance(caption);
            QVERIFY2(width <= w->width(), qPrintable(QStringLiteral("%1 \"%2\": %3 > %4")
                                                         .arg(w->objectName(), caption)
                                                         .arg(width)
                                                         .arg(w->width())));
        }
    }
};

// The theme and its settings are chosen before the application starts: a settings folder of the
// test's own with qt6ct's file in it.
int main(int argc, char* argv[]) {
    QTemporaryDir settings;
    QDir(settings.path()).mkpath(QStringLiteral("qt6ct"));
    QFile conf(settings.filePath(QStringLiteral("qt6ct/qt6ct.conf")));
    if (!conf.open(QIODevice::WriteOnly))
        return 1;
    conf.write("[Fonts]\n"
               "general=\"DejaVu Sans,16,-1,5,50,0,0,0,0,0\"\n"
               "fixed=\"DejaVu Sans Mono,16,-1,5,50,0,0,0,0,0\"\n");
    conf.close();
    qputenv("XDG_CONFIG_HOME", settings.path().toLocal8Bit());
    qputenv("QT_QPA_PLATFORMTHEME", "qt6ct");
    QApplication app(argc, argv);
    KeepDesignFont();
    DesktopFontTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "DesktopFontTest.moc"
