// Hover help of the main window: the text of every control, switching on and off by TooltipHelp
// and the menu toggle, and the balloon a resting pointer brings up.
#include "help/Tooltips.h"
#include "app/MainWindow.h"
#include "app/Startup.h"
#include "help/TooltipBalloon.h"
#include "help/TooltipService.h"
#include "options/OptionsFile.h"

#include <QAction>
#include <QApplication>
#include <QEnterEvent>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>
#include <QtTest>

#include <map>
#include <memory>

using namespace veltrona;

namespace {

// Each tip keeps the carriage returns that separate its lines, and the balloon splits on them.
// This one becomes nine lines, a heading plus eight sizes, which restingPointerShowsTheBalloon
// checks.
const QString kWindowSize = QStringLiteral(
    "Choose the size of Flash viewer window:\r266x200 pixels - Small\r300x230 pixels - Small\r"
    "400x300 pixels - Standard\r480x360 pixels - Standard\r600x400 pixels - Standard\r"
    "640x480 pixels - Standard\r700x300 pixels - Wide\r800x400 pixels - Wide");
const QString kSmooth = QStringLiteral("Choose the Smooth filter (On/Off):\rOn - better quality, "
                                       "slower speed\rOff - faster speed, draft quality.");
const QString kShowControls = QStringLiteral(
    "Show / Hide controls:\rShow / Hide control panel, buttons, etc.\ron the viewer window.");
const QString kZoom = QStringLiteral(
    "Choose ZOOM value:\rZooming control - from 40, up to MAX.\rBy default value 70.");
const QString kYaw = QStringLiteral("Choose YAW value:\rHorizontal viewing position, 0 to 360 "
                                    "degree.\rBy default value: 0 degree.");
const QString kVolume =
    QStringLiteral("Choose Audio volume:\rAudio volume: 0 to 100%\rBy default value: 50%");
const QString kBgColor = QStringLiteral("Choose any background color\rfor your Html web page.");
const QString kTitle = QStringLiteral("Choose any <TITLE> text\rfor your Html web page.");
const QString kBuffering = QStringLiteral(
    "Choose a start buffering time in seconds.\rIn some case, for beginning loading of 360 "
    "video stream,\rclient's web page require a start's buffering time.");
const QString kBorder =
    QStringLiteral("Choose On/OFF, black border for player window on Html web page.");
// Holds exactly one carriage return, so it has two parts. longLinesWrapAt300Pixels relies on that
// single separator when it adds one to the joined length, and on the parts being long enough to
// wrap.
const QString kViewMode = QStringLiteral(
    "Choose a \"Classic\" viewing mode for Veltrona Flash Internet Publisher. Auto limit of "
    "vertical view for cylindrical video stream.\rChoose a \"Black Areas\" viewing mode for "
    "Veltrona Flash Internet Publisher. Full spherical viewing with top and bottom black areas.");
// The trailing blank belongs to the expected text, so TooltipText must hand it back unchanged. The
// same holds for kCustomSize.
const QString kPanningMode =
    QStringLiteral("Choose the \"Classic\" panning mode or choose the \"Half Area\" panning mode "
                   "for Veltrona Flash Internet Publisher. ");
const QString kLimit = QStringLiteral(
    "Limit of vertical angle, for spherical format:\rtop: 50 to 90 degrees.\rbottom -50 to -90 "
    "degrees.\rIt works only in \"Classic\" mode.\rUse the \"auto\" mode for cylindrical format.");
const QString kPitch = QStringLiteral("Position of vertical viewing:\r 30 to -30 degrees, 0 "
                                      "degree by default\rUse the \"auto\" mode for common case.");
const QString kAreaColor = QStringLiteral("Choose any color for \"Black Areas\"");
const QString kPlayer = QStringLiteral("Choose solution for Flash Player version.");
const QString kOptimization = QStringLiteral("Choose solution for Flash Player optimization.");
const QString kAudioPanning = QStringLiteral(
    "Option for Sound Direction while panning\rLeft panning - increase the volume of left audio "
    "channel. Right panning - increase the volume of right audio channel.");
const QString kCustomSize =
    QStringLiteral("Choose a custom size of the html window\rfor the Flash Player. ");
const QString kManualLimit =
    QStringLiteral("Set value of vertical angle in manual mode.\r 30 to 90 degrees");

// Control ID -> text, in attaching order.
const std::vector<std::pair<int, QString>> kTexts = {
    {112, kWindowSize},   {109, kWindowSize},   {110, kSmooth},       {111, kShowControls},
    {117, kZoom},         {116, kZoom},         {119, kYaw},          {118, kYaw},
    {126, kVolume},       {125, kVolume},       {127, kBgColor},      {128, kBgColor},
    {129, kBgColor},      {131, kTitle},        {130, kTitle},        {137, kBuffering},
    {136, kBuffering},    {121, kBorder},       {147, kViewMode},     {184, kPanningMode},
    {139, kLimit},        {140, kLimit},        {141, kPitch},        {142, kPitch},
    {149, kAreaColor},    {150, kAreaColor},    {162, kPlayer},       {163, kPlayer},
    {164, kPlayer},       {165, kPlayer},       {171, kOptimization}, {172, kOptimization},
    {173, kOptimization}, {175, kOptimization}, {176, kOptimization}, {177, kOptimization},
    {178, kOptimization}, {157, kAudioPanning}, {156, kAudioPanning}, {179, kCustomSize},
    {181, kCustomSize},   {182, kCustomSize},   {160, kManualLimit},
};

// The main window as the program starts it, from an options file that holds this TooltipHelp.
std::unique_ptr<MainWindow> StartedWindow(int savedTooltipHelp) {
    // The directory and the file in it are removed when dir goes out of scope at return, so
    // StartMainWindow has to read the options file before this function ends.
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("publisher.ini"));
    // The options file is built from the default StartOptions text rather than written by hand, so
    // only the TooltipHelp value differs from a normal saved file.
    std::string text = FormatOptionsFile(StartOptions("/tmp"));
    const std::string tag = "<TOOLTIPHELP>";
    // Overwrites the one character that follows the tag with the wanted number. With
    // savedTooltipHelp 2, the text right after <TOOLTIPHELP> becomes 2.
    text.replace(text.find(tag) + tag.size(), 1, std::to_string(savedTooltipHelp));
    QFile out(file);
    // Returns null when the file cannot be written. savedStateAndToggle checks for that with
    // QVERIFY(window).
    if (!out.open(QIODevice::WriteOnly) || out.write(text.data(), qint64(text.size())) < 0)
        return nullptr;
    out.close();
    return StartMainWindow({file, file}, QStringLiteral("/tmp"));
}

// Sends a synthetic enter event at local point (5, 5) straight to the control, with the matching
// global position. The tooltip service thus sees the pointer arrive without any real mouse
// movement.
void Hover(QWidget* control) {
    const QPoint inside(5, 5);
    QEnterEvent enter(inside, inside, control->mapToGlobal(inside));
    QApplication::sendEvent(control, &enter);
}

// A plain Leave event is enough to end the hover; restingPointerShowsTheBalloon expects the
// balloon to hide at once.
void Unhover(QWidget* control) {
    QEvent leave(QEvent::Leave);
    QApplication::sendEvent(control, &leave);
}

// Looks the balloon up by object name among the window's descendants. The result is null if there
// is none, which is why restingPointerShowsTheBalloon verifies it before use.
TooltipBalloon* BalloonOf(QWidget* window) {
    return window->findChild<TooltipBalloon*>(QStringLiteral("tooltipBalloon"));
}

} // namespace

class TooltipsTest : public QObject {
    Q_OBJECT
private slots:
    // Each attached control's object name is its numeric ID. The attached list must match kTexts
    // in order and count, including the pairs of IDs that share one text.
    void everyControlHasItsText() {
        auto window = StartedWindow(1);
        QList<int> attached;
        for (QWidget* control : TooltipControls(window.get()))
            attached << control->objectName().toInt();
        QList<int> expected;
        for (const auto& [id, text] : kTexts) {
            expected << id;
            QCOMPARE(TooltipText(window->control(id)), text);
        }
        QCOMPARE(attached, expected);
        // A control outside the table has none.
        QCOMPARE(TooltipText(window->control(105)), QString());
    }

    // A second AttachTooltips must leave the control list unchanged, so attaching again adds no
    // duplicates.
    void attachingRunsOnce() {
        auto window = StartedWindow(1);
        const QList<QWidget*> before = TooltipControls(window.get());
        AttachTooltips(window.get());
        QCOMPARE(TooltipControls(window.get()), before);

        // The first AddTooltip of a window only creates its service; ID 0 and unknown IDs
        // attach nothing afterwards.
        MainWindow fresh(StartOptions("/tmp"));
        // This call only creates the service, so "first" is dropped: control 105 gets no tip and
        // tips stay off.
        AddTooltip(&fresh, 105, QStringLiteral("first"));
        QVERIFY(TooltipControls(&fresh).isEmpty());
        QVERIFY(!TooltipsActive(&fresh));
        AddTooltip(&fresh, 0, QStringLiteral("zero"));
        AddTooltip(&fresh, 4242, QStringLiteral("none"));
        QVERIFY(TooltipControls(&fresh).isEmpty());
        // Only now, with the service in place and a known ID, is a tip attached, and attaching
        // turns tips on.
        AddTooltip(&fresh, 105, QStringLiteral("title"));
        QCOMPARE(TooltipText(fresh.control(105)), QStringLiteral("title"));
        QVERIFY(TooltipsActive(&fresh)); // attaching switches them on
    }

    // Switching on has no effect while no service exists, so tips stay off and no control is
    // listed.
    void switchingBeforeAttachingDoesNothing() {
        MainWindow window(StartOptions("/tmp"));
        SetTooltipsActive(&window, true);
        QVERIFY(!TooltipsActive(&window));
        QVERIFY(TooltipControls(&window).isEmpty());
    }

    // The saved TooltipHelp, then the menu item " Show/Hide ToolTip popup help" chosen twice:
    // only 1 is on; the item switches between on and off, also after a file that held another
    // number.
    void savedStateAndToggle_data() {
        QTest::addColumn<int>("saved");
        // TooltipHelp after load, then after each toggle
        QTest::addColumn<QList<TooltipState>>("states");
        const TooltipState on = TooltipState::On, off = TooltipState::Off;
        QTest::newRow("saved on") << 1 << QList<TooltipState>{on, off, on};
        QTest::newRow("saved off") << 0 << QList<TooltipState>{off, on, off};
        // Any saved value other than 1 loads as off. The toggle then alternates from off exactly
        // as for a saved 0.
        QTest::newRow("saved 2 counts as off") << 2 << QList<TooltipState>{off, on, off};
    }
    void savedStateAndToggle() {
        QFETCH(int, saved);
        QFETCH(QList<TooltipState>, states);
        auto window = StartedWindow(saved);
        QVERIFY(window);
        // Action 145 is the Show/Hide ToolTip menu item the test toggles.
        QAction* item = window->menuAction(145);
        for (int step = 0; step < states.size(); ++step) {
            // Step 0 checks the state as loaded, without triggering; each later step triggers the
            // item once.
            if (step > 0)
                item->trigger();
            const bool on = states[step] == TooltipState::On;
            // The stored option, the active state and the check mark must agree after every step.
            QVERIFY2(window->readOptions().tooltipHelp == states[step],
                     qPrintable(QString::number(step)));
            QCOMPARE(TooltipsActive(window.get()), on);
            QCOMPARE(item->isChecked(), on);
        }
    }

    void restingPointerShowsTheBalloon() {
        auto window = StartedWindow(1);
        // The balloon is a child of the window, so it can only become visible once the window is
        // shown.
        window->show();
        QWidget* list = window->control(112);
        TooltipBalloon* balloon = BalloonOf(window.get());
        QVERIFY(balloon);
        Hover(list);
        // The balloon appears only after the service's initial delay, hence the retrying wait
        // instead of a single check.
        QTRY_VERIFY(balloon->isVisible());
        QCOMPARE(balloon->title(), QStringLiteral("Information:"));
        QCOMPARE(balloon->lines(), kWindowSize.split(QLatin1Char('\r')));
        // The nine lines are the heading line of kWindowSize plus its eight sizes.
        QCOMPARE(balloon->lines().size(), 9);

        // Drawn yellow on dark blue.
        const QImage picture = balloon->grab().toImage();
        // Samples a point four pixels inside the right edge at mid height, which lies in the
        // margin, not in the text.
        const QPoint rightMargin(picture.width() - 4, picture.height() / 2);
        QCOMPARE(QColor(picture.pixel(rightMargin)), QColor(25, 29, 98));
        bool yellow = false;
        // Scans pixels until one is exactly pure yellow. Smoothed glyph edges blend colours, so
        // only some text pixels match, and one match is enough.
        for (int y = 0; y < picture.height() && !yellow; ++y)
            for (int x = 0; x < picture.width() && !yellow; ++x)
                yellow = QColor(picture.pixel(x, y)) == QColor(255, 255, 0);
        QVERIFY(yellow);

        Unhover(list);
        // Leaving hides the balloon at once, with no wait.
        QVERIFY(!balloon->isVisible());

        // Switching off puts away a shown tip.
        Hover(list);
        QTRY_VERIFY(balloon->isVisible());
        // Switching off through the menu item while a tip is shown must hide it immediately.
        window->menuAction(145)->trigger();
        QVERIFY(!balloon->isVisible());
    }

    void switchedOffShowsNothing() {
        auto window = StartedWindow(0);
        window->show();
        TooltipBalloon* balloon = BalloonOf(window.get());
        Hover(window->control(112));
        // Waits the full initial delay plus a 300 ms margin, long enough for a balloon to have
        // appeared had tips been on.
        QTest::qWait(TooltipService::InitialDelayMs + 300);
        QVERIFY(!balloon->isVisible());
    }

    void linesSplitAndWrap_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QStringList>("lines");
        // Splitting on carriage returns keeps the blanks around each part, as "b " and " c" show.
        QTest::newRow("carriage returns")
            << QStringLiteral("a\rb \r c") << QStringList{"a", "b ", " c"};
        // The ampersand is kept as a character, not treated as a mnemonic marker.
        QTest::newRow("ampersand as itself")
            << QStringLiteral("Tom & Jerry") << QStringList{"Tom & Jerry"};
        // Two carriage returns in a row give an empty line, not a dropped one.
        QTest::newRow("empty part") << QStringLiteral("a\r\rb") << QStringList{"a", "", "b"};
    }
    void linesSplitAndWrap() {
        QFETCH(QString, text);
        QFETCH(QStringList, lines);
        // 300 is the wrap width in pixels. None of these short texts reaches it, so only the
        // splitting shows.
        QCOMPARE(TooltipBalloon::TipLines(text, QApplication::font(), 300), lines);
    }

    void longLinesWrapAt300Pixels() {
        const QFont font = QApplication::font();
        const QStringList lines = TooltipBalloon::TipLines(kViewMode, font, 300);
        // kViewMode has only two parts, so more than two lines proves that wrapping happened.
        QVERIFY(lines.size() > 2);
        const QFontMetrics metrics(font);
        // Lines are trimmed before measuring because a blank at a break may stay on either line,
        // and only the visible text has to fit in 300 pixels.
        for (const QString& line : lines)
            QVERIFY2(metrics.horizontalAdvance(line.trimmed()) <= 300, qPrintable(line));
        // Nothing is lost: the wrapped lines make up the two parts again.
        QCOMPARE(lines.join(QString()).size() + 1, kViewMode.size());
    }
};

QTEST_MAIN(TooltipsTest)
#include "TooltipsTest.moc"
