// The short help window and the About box: their pages, how they close, and the About links.
#include "WindowDump.h"
#include "app/MainWindow.h"
#include "help/AboutBox.h"
#include "help/DialogUnits.h"
#include "help/MakerAddresses.h"
#include "help/ShortHelp.h"
#include "mediamodule/Sound.h"
#include "options/ProgramVersion.h"
#include "platform/ResourceImages.h"
#include "platform/Shell.h"

#include <QApplication>
#include <QDialog>
#include <QLabel>
#include <QPushButton>
#include <QTimer>
#include <QtTest>

#include <functional>
#include <optional>

using namespace veltrona;

namespace {

// A snapshot of one label, compared as a whole through the defaulted ==, so two openings of a
// window can be checked to match field by field.
struct LabelState {
    QString id;
    QString text;
    QRect geometry;
    std::optional<QColor> background; // only when the label paints its own
    QColor textColour;
    QFont font;
    int frame; // frame shape | shadow

    bool operator==(const LabelState&) const = default;
};

QList<LabelState> Labels(const QWidget* window) {
    QList<LabelState> states;
    for (const QLabel* label : window->findChildren<QLabel*>()) {
        // toInt gives 0 for a name that is not a number, so only labels with a non-zero numeric id
        // are kept.
        if (label->objectName().toInt() == 0)
            continue;
        const QPalette& p = label->palette();
        // The frame shape and the frame shadow are packed into one int by bitwise OR.
        states.append(
            {label->objectName(), label->text(), label->geometry(),
             label->autoFillBackground() ? std::optional(p.color(QPalette::Window)) : std::nullopt,
             p.color(QPalette::WindowText), label->font(),
             label->frameShape() | label->frameShadow()});
    }
    return states;
}

// Runs the modal window that `open` shows: `inside` gets it while it is open and must close it.
// A window left open is closed after a while so that a failing check cannot hang the run.
void WhileOpen(const std::function<void()>& open, const std::function<void(QDialog*)>& inside) {
    bool reached = false;
    // The zero timer fires inside the modal loop that open() starts. If no dialog is modal by
    // then, the check is skipped and `reached` stays false.
    QTimer::singleShot(0, [&] {
        auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        if (!dialog)
            return;
        reached = true;
        inside(dialog);
    });
    // A local timer, stopped and destroyed when this function returns, so it cannot close a window
    // belonging to a later test.
    QTimer guard;
    guard.setSingleShot(true);
    // After 5 seconds it closes whatever modal window is active, which lets open() return even if
    // `inside` failed before closing it.
    QObject::connect(&guard, &QTimer::timeout, [] {
        if (QWidget* w = QApplication::activeModalWidget())
            w->close();
    });
    guard.start(5000);
    open();
    QVERIFY2(reached, "no modal window was open");
}

} // namespace

class HelpWindowsTest : public QObject {
    Q_OBJECT
private slots:
    // Both recorders are installed fresh for each test. The shell recorder returns true for every
    // call it records.
    void init() {
        m_sounds.clear();
        m_shell.clear();
        mediamodule::SetSoundRecorder(
            [this](const QString& name, const QString& type) { m_sounds << name + "/" + type; });
        platform::SetShellRecorder([this](const platform::ShellCall& call) {
            m_shell << call.program;
            return true;
        });
    }
    // Empty functions remove the recorders, whose lambdas capture `this`, once each test ends.
    void cleanup() {
        mediamodule::SetSoundRecorder({});
        platform::SetShellRecorder({});
    }

    void shortHelpPage() {
        MainWindow window(StartOptions("/tmp"));
        window.show();
        QString page;
        WhileOpen([&] { ShowShortHelp(&window); },
                  [&](QDialog* help) {
                      QCOMPARE(help->windowTitle(), QStringLiteral("Help"));
                      QCOMPARE(help->size(), QSize(710, 528));
                      QCOMPARE(help->parentWidget(), &window);
                      QCOMPARE(help->palette().color(QPalette::Window), QColor(167, 167, 167));
                      QVERIFY(help->isModal());
                      // Dumped while the window is open, because it is gone once WhileOpen
                      // returns.
                      page = test::DumpControls(help);
                      help->close();
                  });
        // Every label and the button, with place, text, colours, font and edge:
        // tests/data/windows/short-help.txt (VELTRONA_WRITE_GOLDEN=1 writes it anew).
        const QString difference = test::CompareWithGolden(page, "short-help");
        // An empty difference means the page matches the golden file.
        QVERIFY2(difference.isEmpty(), qPrintable(difference));
    }

    void shortHelpClosesAndLeavesNothing() {
        MainWindow window(StartOptions("/tmp"));
        window.show();
        // The top-level widgets before any help is shown, so that a window left over afterwards
        // would show up.
        const QWidgetList before = QApplication::topLevelWidgets();
        // Nothing of the help window stays: no window, no label, no font-carrying widget.
        const auto leftBehind = [&] {
            return window.findChildren<QDialog*>().size() +
                   window.findChildren<QLabel*>(QStringLiteral("314")).size();
        };
        QList<QList<LabelState>> pages;

        // "Exit Help" clicks and closes; the close box closes silently.
        WhileOpen([&] { ShowShortHelp(&window); },
                  [&](QDialog* help) {
                      pages << Labels(help);
                      // While help is open, the count is 2: the dialog itself and its label "314".
                      QCOMPARE(leftBehind(), 2);
                      auto* exit = help->findChild<QPushButton*>(QStringLiteral("108"));
                      QVERIFY(exit);
                      QCOMPARE(exit->text(), QStringLiteral("Exit Help"));
                      QCOMPARE(exit->geometry(), QRect(645, 490, 50, 20));
                      QVERIFY(exit->isFlat());
                      QTest::mouseClick(exit, Qt::LeftButton);
                  });
        // Exactly one click sound, from the Exit Help button.
        QCOMPARE(m_sounds, QStringList{"tick/sound3"});
        QCOMPARE(QApplication::topLevelWidgets(), before);
        QCOMPARE(leftBehind(), 0);

        WhileOpen([&] { ShowShortHelp(&window); },
                  [&](QDialog* help) {
                      pages << Labels(help);
                      help->close();
                  });
        // Still one sound: closing with the close box adds none.
        QCOMPARE(m_sounds.size(), 1);
        QCOMPARE(QApplication::topLevelWidgets(), before);
        QCOMPARE(leftBehind(), 0);
        QCOMPARE(pages.size(), 2);
        // Both openings show the same labels, with the same text, places, colours and fonts.
        QVERIFY(pages[0] == pages[1]);
    }

    void aboutBox() {
        MainWindow window(StartOptions("/tmp"));
        window.show();
        const QCursor hand = platform::LoadCursorResource(QStringLiteral("autor"));
        // A bitmap shape shows the resource loaded as a custom image rather than falling back to a
        // standard cursor.
        QVERIFY(hand.shape() == Qt::BitmapCursor);
        QString page;
        QSize base;
        QSize size;
        QRect icon;
        QRect separator;
        WhileOpen([&] { ShowAbout(&window, hand); },
                  [&](QDialog* box) {
                      QCOMPARE(box->windowTitle(), QStringLiteral("About"));
                      QCOMPARE(box->parentWidget(), &window);
                      QVERIFY(box->isModal());
                      QCOMPARE(box->palette().color(QPalette::Window), QColor(20, 50, 195));
                      // The base units and geometry are kept outside the lambda for the pixel
                      // checks after the box has closed.
                      base = DialogBaseUnits(box->font());
                      size = box->size();
                      auto* picture = box->findChild<QLabel*>(QStringLiteral("icon"));
                      QVERIFY(picture && !picture->pixmap().isNull());
                      icon = picture->geometry();
                      separator = box->findChild<QFrame*>(QStringLiteral("separator"))->geometry();
                      page = test::DumpControls(box);

                      // The hand over the two links only.
                      const auto cursorOf = [box](int id) {
                          return box->findChild<QLabel*>(QString::number(id))->cursor();
                      };
                      QVERIFY(cursorOf(2004) == hand);
                      QVERIFY(cursorOf(2002) == hand);
                      QCOMPARE(cursorOf(2001).shape(), Qt::ArrowCursor);
                      QCOMPARE(box->cursor().shape(), Qt::ArrowCursor);
                      box->close();
                  });

        // 210 x 220 dialog units in the box's own font.
        QVERIFY(base.width() > 0 && base.height() > 0);
        const auto px = [&](QRect units) { return DialogUnitsToPixels(units, base); };
        QCOMPARE(size, px(QRect(0, 0, 210, 220)).size());
        // The icon's place comes from dialog units (10, 5), but its size stays a fixed 32 by 32
        // pixels.
        QCOMPARE(icon, QRect(px(QRect(10, 5, 0, 0)).topLeft(), QSize(32, 32)));
        QCOMPARE(separator, px(QRect(10, 35, 190, 2)));
        // The product label, the build, the web and mail links with place, text, colours and
        // edge: tests/data/windows/about-box.txt (VELTRONA_WRITE_GOLDEN=1 writes it anew).
        const QString difference = test::CompareWithGolden(page, "about-box");
        QVERIFY2(difference.isEmpty(), qPrintable(difference));
        // The page contains the build label, in addition to matching the golden file.
        QVERIFY(page.contains(QLatin1String(ProgramBuildLabel)));
    }

    void aboutLinksOpenAndTheBoxStays() {
        MainWindow window(StartOptions("/tmp"));
        window.show();
        bool stillOpen = false;
        WhileOpen([&] { ShowAbout(&window, QCursor(Qt::PointingHandCursor)); },
                  [&](QDialog* box) {
                      auto* web = box->findChild<QLabel*>(QStringLiteral("2004"));
                      auto* mail = box->findChild<QLabel*>(QStringLiteral("2002"));
                      QTest::mouseClick(web, Qt::LeftButton);
                      // Each left click opens the link again, so two clicks record the site twice.
                      QTest::mouseClick(web, Qt::LeftButton);
                      QTest::mouseClick(mail, Qt::LeftButton);
                      QTest::mouseClick(mail, Qt::RightButton); // not a click of the link
                      // Label 2001 is not a link, so clicking it records nothing.
                      QTest::mouseClick(box->findChild<QLabel*>(QStringLiteral("2001")),
                                        Qt::LeftButton);
                      stillOpen = box->isVisible();
                      box->close();
                  });
        QVERIFY(stillOpen);
        const QString site = QString::fromLatin1(MakerWebAddress);
        const QString mailto = QStringLiteral("mailto:") + QString::fromLatin1(SupportMailAddress);
        // Only the three left clicks on links are recorded, in the order they were made.
        QCOMPARE(m_shell, (QStringList{site, site, mailto}));
        QVERIFY(site.startsWith(QStringLiteral("https://")));
        // The box adds the "mailto:" prefix itself, so the stored address has no scheme of its
        // own.
        QVERIFY(!QString::fromLatin1(SupportMailAddress).contains(QLatin1Char(':')));
    }

private:
    // Filled by the recorders installed in init and cleared at the start of each test.
    QStringList m_sounds;
    QStringList m_shell;
};

QTEST_MAIN(HelpWindowsTest)
#include "HelpWindowsTest.moc"
