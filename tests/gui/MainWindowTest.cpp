// The main window as the user first sees it: every control in creation order with its kind,
// caption, place and colours (a golden dump), its start state; what a screen reader reads of each
// control; the menus and accelerators; the options file name.
#include "app/MainWindow.h"
#include "WindowDump.h"
#include "app/PathLabel.h"
#include "help/Tooltips.h"
#include "platform/ProgramPaths.h"
#include "preview/PreviewPlayer.h"

#include <QAccessible>
#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QShortcut>
#include <QSignalSpy>
#include <QSlider>
#include <QTest>
#include <QToolButton>

using namespace veltrona;

class MainWindowTest : public QObject {
    Q_OBJECT
private slots:
    void everyControlOfTheTable();
    void startState();
    void screenReadersReadEachControlByItsCaption();
    void menus();
    void accelerators();
    void optionsRoundTripThroughTheControls();
    void windowIsFixed();
    void pathLabelKeepsTheFileName();
    void optionsFileIsNamedAfterTheProgram();
};

// Golden-dumps every control of the client area, then checks that the number fields refuse letters
// while the title field accepts any text.
void MainWindowTest::everyControlOfTheTable() {
    // Every control in creation order, with its class, place, caption, colours, font and flags:
    // tests/data/windows/main-window.txt (VELTRONA_WRITE_GOLDEN=1 writes it anew).
    MainWindow window(StartOptions("/tmp"));
    // CompareWithGolden returns an empty string on a match and otherwise the difference text,
    // which QVERIFY2 prints so a failing run shows what changed.
    const QString difference =
        test::CompareWithGolden(test::DumpControls(window.clientArea()), "main-window");
    QVERIFY2(difference.isEmpty(), qPrintable(difference));
    // Digits only in the number fields.
    for (int id : {160, 137, 181, 182}) {
        // The static_cast is unchecked, so it relies on each of these ids naming a QLineEdit; the
        // captioned table below gives them as the manual degrees, buffering time and custom width
        // and height fields.
        auto* edit = static_cast<QLineEdit*>(window.control(id));
        QVERIFY(edit->validator());
        // validate takes the text and the cursor position by non-const reference, so both need
        // named variables even though only the result is compared.
        int pos = 0;
        QString text = QStringLiteral("1a");
        // "1a" must be Invalid, not Intermediate, so a letter after a digit is refused outright
        // rather than held as an unfinished entry.
        QCOMPARE(edit->validator()->validate(text, pos), QValidator::Invalid);
    }
    // The title field (131) has no validator, so markup and blanks can be typed; the round-trip
    // test stores " Tour <b>A/B</b> " there.
    QVERIFY(!static_cast<QLineEdit*>(window.control(131))->validator());
}

// The window's accessibility tree, as a screen reader walks it: each control the keyboard
// reaches has a name, and it is the caption the window shows for it (lists, fields and colour
// swatches by the caption beside them), never the item a list shows; the hover help is the
// description.
void MainWindowTest::screenReadersReadEachControlByItsCaption() {
    // Each test case builds its own window from StartOptions, so no control state carries from one
    // case to the next.
    MainWindow window(StartOptions("/tmp"));
    AttachTooltips(&window);
    // The walk drops widgets whose isVisible is false, and that holds for every widget of a window
    // never shown, so the window is shown and the test waits until it is exposed.
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));

    // One snapshot of what the accessibility interface reports for a widget; reads keys them by
    // widget pointer so later checks can look controls up through window.control.
    struct Read {
        QString name, value, description;
        QAccessible::Role role;
    };
    QHash<QWidget*, Read> reads;
    QStringList dump;
    // std::function lets the lambda call itself; a node that is no QWidget, or a hidden one, ends
    // its branch, so its children are never visited.
    std::function<void(QAccessibleInterface*, int)> walk = [&](QAccessibleInterface* node,
                                                               int depth) {
        auto* widget = qobject_cast<QWidget*>(node->object());
        if (!widget || !widget->isVisible())
            return;
        const Read read{node->text(QAccessible::Name), node->text(QAccessible::Value),
                        node->text(QAccessible::Description), node->role()};
        reads.insert(widget, read);
        // Each line is two spaces per depth, the object name, the role in hex and the quoted name
        // and value; the joined tree is added to failure messages so a wrong or missing name can
        // be found.
        dump << QStringLiteral("%1%2 %3 \"%4\" = \"%5\"")
                    .arg(QString(depth * 2, QLatin1Char(' ')), widget->objectName())
                    .arg(int(read.role), 0, 16)
                    .arg(read.name, read.value);
        for (int i = 0; i < node->childCount(); ++i)
            walk(node->child(i), depth + 1);
    };
    walk(QAccessible::queryAccessibleInterface(&window), 0);
    // The leading newline puts the tree on its own lines after the id or object name in a failure
    // message.
    const QString tree = QStringLiteral("\n") + dump.join(QLatin1Char('\n'));

    // reads.value gives a default Read, with an empty name, for a widget the walk never reached;
    // the contains check before each comparison tells that case apart.
    const auto named = [&](QWidget* w) { return reads.value(w).name; };
    const struct {
        int id;
        const char* name;
    } captioned[] = {
        {112, "Window Size"},
        {116, "Zoom value"},
        {118, "Yaw value"},
        {142, "Pitch value"},
        {140, "Vertical angle limit"},
        {160, "Vertical angle limit, manual degrees"},
        {126, "Audio Volume"},
        {137, "Buffering time, seconds"},
        {181, "Html custom size, width"},
        {182, "Html custom size, height"},
        {128, "Html BGColor"},
        {131, "Html <TITLE>"},
        {157, "Audio Panning"},
        {147, "Viewing mode"},
        {184, "Panning control"},
        {150, "Black Area Color"},
        {100, "Load FLV/F4V"},
        {110, "Smooth Filter"},
        {162, "1. Flash Player"},
        {129, "Choose Color"},
    };
    for (const auto& c : captioned) {
        QWidget* w = window.control(c.id);
        // A control missing from the walk fails here with its id and the whole tree, rather than
        // as an empty name further down.
        QVERIFY2(reads.contains(w), qPrintable(QByteArray::number(c.id) + tree));
        // Blanks at either end of the name are ignored.
        QCOMPARE(named(w).trimmed(), QString::fromUtf8(c.name));
    }
    // A list reads its chosen item as its value, not as its name.
    QCOMPARE(reads.value(window.control(118)).value, QStringLiteral("auto"));
    // startState expects list 118's text to be " auto", yet the value read is "auto", so the value
    // reaches a screen reader without the leading blank.
    QCOMPARE(reads.value(window.control(118)).role, QAccessible::ComboBox);

    // Every stop of the Tab walk has a name, the preview's icon buttons and sliders too.
    for (auto it = reads.cbegin(); it != reads.cend(); ++it)
        if (it.key()->focusPolicy() & Qt::TabFocus)
            QVERIFY2(!it.value().name.trimmed().isEmpty(),
                     qPrintable(it.key()->objectName() + tree));
    // The preview's controls are reached through PreviewPlayer's own getters rather than through
    // window.control ids.
    PreviewPlayer* preview = window.previewPlayer();
    QCOMPARE(named(preview->playPauseButton()), QStringLiteral("Play"));
    QCOMPARE(named(preview->factsButton()), QStringLiteral("Movie facts"));
    QCOMPARE(named(preview->volumeSlider()), QStringLiteral("Volume"));

    // The hover help, one line a line.
    for (QWidget* w : TooltipControls(&window))
        QCOMPARE(reads.value(w).description,
                 TooltipText(w).replace(QLatin1Char('\r'), QLatin1Char('\n')));
}

// The window built from StartOptions("/start") must show that set in every list, check box and the
// tooltip menu mark.
void MainWindowTest::startState() {
    MainWindow window(StartOptions("/start"));
    // position is 1-based, hence currentIndex() + 1; text is compared exactly, leading blanks
    // included, e.g. list 157 must read "   0% Off" at position 1.
    const struct {
        int id;
        int position;
        const char* text;
    } lists[] = {{112, 4, "04.480x360 Standard"},
                 {116, 9, "120"},
                 {118, 1, " auto"},
                 {142, 1, " auto"},
                 {140, 1, " auto"},
                 {126, 6, "50%"},
                 {157, 1, "   0% Off"},
                 {147, 1, " 1.Classic"},
                 {184, 1, " 1.Classic"}};
    for (const auto& l : lists) {
        auto* combo = static_cast<QComboBox*>(window.control(l.id));
        QCOMPARE(combo->currentIndex() + 1, l.position);
        QCOMPARE(combo->currentText(), QString::fromUtf8(l.text));
    }
    auto* windowSize = static_cast<QComboBox*>(window.control(112));
    // Thirteen sizes, each prefixed by its two-digit 1-based number and a dot: item 0 starts
    // "01.", item 12 starts "13.", and the start choice is the fourth, "04.480x360 Standard".
    QCOMPARE(windowSize->count(), 13);
    for (int i = 0; i < 13; ++i)
        QVERIFY(windowSize->itemText(i).startsWith(
            QStringLiteral("%1.").arg(i + 1, 2, 10, QLatin1Char('0'))));
    // The zoom list begins at "40" while its start choice is item 9, "120".
    QCOMPARE(static_cast<QComboBox*>(window.control(116))->itemText(0), QStringLiteral("40"));

    const struct {
        int id;
        bool on;
    } boxes[] = {{162, true},  {163, false}, {164, false}, {165, false}, {171, false},
                 {172, true},  {173, false}, {175, false}, {176, false}, {177, true},
                 {178, false}, {110, false}, {111, true},  {121, true},  {179, false}};
    // QVERIFY2 prints the id, so a failure names the check box that differs.
    for (const auto& b : boxes)
        QVERIFY2(static_cast<QCheckBox*>(window.control(b.id))->isChecked() == b.on,
                 qPrintable(QString::number(b.id)));

    // Reading the controls back gives StartOptions unchanged, so no control drops or alters a
    // start value on the way in.
    QCOMPARE(window.readOptions(), StartOptions("/start"));
    // Menu item 145, " Show/Hide ToolTip popup help", starts checked.
    QVERIFY(window.menuAction(145)->isChecked());
}

void MainWindowTest::menus() {
    MainWindow window(StartOptions("/tmp"));
    const QList<QAction*> menus = window.menuBar()->actions();
    QCOMPARE(menus.size(), 3);
    // Each action is encoded as its text, "|" and its commandId property, so one comparison covers
    // text, order, separators and command numbers; captions keep their exact blanks, e.g. "&File "
    // ends with one.
    const struct {
        const char* caption;
        QStringList items; // "-" for a separator, "text|id"
    } expected[] = {
        {"&File ",
         {"&Load FLV/F4V movie\tCtrl+L|100", "-", "Publish FLV/F4V\tCtrl+P|101",
          "Publish/Test FLV/F4V|134", "-", "&Exit\tAlt+F4|108"}},
        {"&Option",
         {"Flash/Html5 redirect utility|186", "-", "Options by default|104", "Save Options|155",
          "-", " Show/Hide ToolTip popup help|145", "-",
          " Include the Flash emulator in the page|187", " Also make the HTML5 page|188"}},
        {"&Help", {"&Short Help\tF1|133", "&User's guide\tCtrl+F1|159", "-", "&About|102"}},
    };
    for (int m = 0; m < 3; ++m) {
        QCOMPARE(menus[m]->text(), QString::fromUtf8(expected[m].caption));
        QStringList items;
        for (QAction* a : menus[m]->menu()->actions())
            items << (a->isSeparator() ? QStringLiteral("-")
                                       : a->text() + "|" + a->property("commandId").toString());
        QCOMPARE(items, expected[m].items);
    }
    QVERIFY(window.menuAction(145)->isCheckable());
    // Each addition item's check mark is its option: a click turns it on, the next one off.
    const struct {
        int id;
        bool OptionSet::*option;
    } additions[] = {{187, &OptionSet::includeEmulator}, {188, &OptionSet::includeHtml5}};
    // Both start off, so two triggers must read back as on and then off again.
    for (const auto& [id, option] : additions) {
        QVERIFY(!(window.readOptions().*option));
        window.menuAction(id)->trigger();
        QVERIFY(window.readOptions().*option);
        window.menuAction(id)->trigger();
        QVERIFY(!(window.readOptions().*option));
    }

    // Choosing a menu item issues its command.
    QSignalSpy spy(&window, &MainWindow::commandIssued);
    window.menuAction(186)->trigger();
    QCOMPARE(spy.count(), 1);
    QCOMPARE(spy.at(0).at(0).toInt(), 186);
    QVERIFY(spy.at(0).at(1).value<CommandSource>() == CommandSource::Click);
}

void MainWindowTest::accelerators() {
    MainWindow window(StartOptions("/tmp"));
    QList<QPair<QKeySequence, int>> installed;
    // mid(5) takes the command id from each shortcut's objectName after a five-character prefix;
    // findChildren gives the shortcuts in child order, so the expected list also fixes the order
    // they are created in.
    for (QShortcut* s : window.findChildren<QShortcut*>())
        installed << qMakePair(s->key(), s->objectName().mid(5).toInt());
    const QList<QPair<QKeySequence, int>> expected = {{QKeySequence(Qt::Key_F1), 133},
                                                      {QKeySequence(Qt::CTRL | Qt::Key_L), 100},
                                                      {QKeySequence(Qt::CTRL | Qt::Key_P), 101},
                                                      {QKeySequence(Qt::CTRL | Qt::Key_F1), 159}};
    QCOMPARE(installed, expected);

    // Window shortcuts fire only in the active window, so the window is shown, waited for and
    // activated before the key click.
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    window.activateWindow();
    QSignalSpy spy(&window, &MainWindow::commandIssued);
    QTest::keyClick(&window, Qt::Key_L, Qt::ControlModifier);
    // QTRY_COMPARE retries until the signal arrives or its timeout passes, allowing for dispatch
    // through the event loop.
    QTRY_COMPARE(spy.count(), 1);
    QCOMPARE(spy.at(0).at(0).toInt(), 100);
    QVERIFY(spy.at(0).at(1).value<CommandSource>() == CommandSource::KeyOrChoice);
}

void MainWindowTest::optionsRoundTripThroughTheControls() {
    MainWindow window(StartOptions("/tmp"));
    // Fields are moved away from their start values, so a control that fails to store or give back
    // any of them makes readOptions differ from o.
    OptionSet o = StartOptions("/in");
    o.saveDir = "/out dir/ü";
    o.windowSize = 13;
    o.zoomValue = 0; // no selection
    o.yawValue = 4;
    o.pitchValue = 8;
    o.verticalLimit = 13;
    o.manualLimit = "75";
    o.audioVolume = 11;
    o.audioPanning = 6;
    o.viewMode = 2;
    o.panningMode = 2;
    o.smoothFilter = true;
    o.showControls = false;
    o.blackBorder = false;
    o.htmlCustomSize = true;
    o.customWidth = "800";
    o.customHeight = "450";
    o.flashPlayer = 3;
    o.optimize = 0;
    o.htmlQuality = 4;
    // Blanks at both ends and markup in the title must survive unchanged.
    o.htmlTitle = " Tour <b>A/B</b> ";
    o.bufferingTime = "2.5";
    o.moviePath = "/movies/tour.flv";
    o.htmlBgColor = 0x0000FF;
    o.blackAreaColor = 0xABCDEF;
    o.tooltipHelp = TooltipState::Off;
    o.zoomMax = 200;
    window.writeOptions(o);
    QCOMPARE(window.readOptions(), o);
    // tooltipHelp Off clears the check mark of menu item 145.
    QVERIFY(!window.menuAction(145)->isChecked());
    // The swatch shows htmlBgColor 0x0000FF as pure red, so the stored value keeps red in its
    // lowest byte.
    QCOMPARE(window.control(128)->palette().color(QPalette::Window), QColor(255, 0, 0));

    // Fourteen is past the thirteen sizes: the list is left with no selection, index -1, and reads
    // back as 0, the value zoomValue uses for no selection.
    o.windowSize = 14; // beyond the list: no selection
    window.writeOptions(o);
    QCOMPARE(static_cast<QComboBox*>(window.control(112))->currentIndex(), -1);
    QCOMPARE(window.readOptions().windowSize, 0);
}

void MainWindowTest::windowIsFixed() {
    MainWindow window(StartOptions("/tmp"));
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    // The client area has a fixed 992 x 574 size, and equal minimum and maximum sizes keep the
    // user from resizing the window.
    QCOMPARE(window.clientArea()->size(), QSize(992, 574));
    QCOMPARE(window.minimumSize(), window.maximumSize());
    QCOMPARE(window.windowTitle(), QStringLiteral("Veltrona Flash Internet Publisher"));
    QVERIFY(!(window.windowFlags() & Qt::WindowMaximizeButtonHint));
    QVERIFY(window.windowFlags() & Qt::WindowMinimizeButtonHint);
    // The client area's background is the grey 135, 135, 135.
    QCOMPARE(window.clientArea()->palette().color(QPalette::Window), QColor(135, 135, 135));
}

void MainWindowTest::pathLabelKeepsTheFileName() {
    MainWindow window(StartOptions("/tmp"));
    // The path is over 300 characters, far wider than the label.
    const QString longPath = "/home/user/" + QString(300, QLatin1Char('x')) + "/tour 360.flv";
    window.pathLabel()->setPath(longPath);
    QCOMPARE(window.pathLabel()->path(), longPath);
    // The shown text keeps the start of the path and the file name, puts "..." between them and
    // fits the label's width, while path() still returns the full path.
    const QString shown = window.pathLabel()->text();
    QVERIFY(shown.endsWith(QStringLiteral("/tour 360.flv")));
    QVERIFY(shown.contains(QStringLiteral("...")));
    QVERIFY(shown.startsWith(QStringLiteral("/home/")));
    QVERIFY(window.pathLabel()->fontMetrics().horizontalAdvance(shown) <=
            window.pathLabel()->width());
    window.pathLabel()->setPath(QStringLiteral("/m/a.flv"));
    // A path that fits is shown unchanged.
    QCOMPARE(window.pathLabel()->text(), QStringLiteral("/m/a.flv"));
}

void MainWindowTest::optionsFileIsNamedAfterTheProgram() {
    const struct {
        const char* program;
        const char* options;
    } cases[] = {{"/opt/v/veltrona-publisher", "/opt/v/veltrona-publisher.ini"},
                 {"/opt/v/publisher.exe", "/opt/v/publisher.ini"},
                 {"/opt/v/my.copy.bin", "/opt/v/my.copy.ini"},
                 {"/opt/v.d/tool", "/opt/v.d/tool.ini"}};
    // The options file sits beside the program: its last extension becomes .ini, or .ini is added
    // when there is none; a dot in a folder name, as in /opt/v.d/tool, is not an extension.
    for (const auto& c : cases)
        QCOMPARE(platform::OptionsFilePathFor(c.program), QString::fromUtf8(c.options));
    // For the running test the program is main_window_test, so the options file is
    // main_window_test.ini in the test's own folder.
    QCOMPARE(platform::OptionsFilePath(),
             QCoreApplication::applicationDirPath() + "/main_window_test.ini");
}

// QTEST_MAIN supplies main and the application object; the .moc include after it is needed because
// the Q_OBJECT class is declared in this .cpp file.
QTEST_MAIN(MainWindowTest)
#include "MainWindowTest.moc"
