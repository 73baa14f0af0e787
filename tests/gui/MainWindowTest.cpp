// The main window as the user first sees it: every control in creation order with its kind,
// caption, place, colours and start state; the menus and accelerators; the options file name.
#include "app/MainWindow.h"
#include "app/PathLabel.h"
#include "options/ProgramVersion.h"
#include "platform/ProgramPaths.h"
#include "preview/PreviewPlayer.h"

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
#include <QTest>

using namespace veltrona;

namespace {

enum Kind { Label, Button, Check, Frame, List, Field, Player };

struct Row {
    int id;
    Kind kind;
    const char* caption;
    QRect geometry;    // lists: x, y, width only
    QColor background; // invalid: none of its own
    QColor text;
};

const QColor none;
const QColor black(0, 0, 0), white(255, 255, 255), blue(0, 0, 255), box(192, 192, 192),
    caption(85, 85, 85), frameBlue(61, 124, 239);

// Every row of the controls table, in creation order.
// clang-format off
const Row kRows[] = {
    {106, Label, "Veltrona FLV/F4V Flash Internet Publisher", {106, 11, 800, 65}, none, blue},
    {105, Label, "Veltrona FLV/F4V Flash Internet Publisher", {105, 10, 800, 65}, none, white},
    {154, Label, ProgramBuildLabel, {910, 60, 70, 20}, none, blue},
    {1001, Player, "", {250, 150, 448, 240}, none, none},
    {135, Label, "FLV path", {5, 77, 99, 20}, black, white},
    {103, Label, "", {105, 77, 879, 20}, QColor(199, 199, 199), black},
    {100, Button, "Load FLV/F4V", {5, 100, 122, 24}, none, none},
    {104, Button, "Options by default", {128, 100, 122, 24}, none, none},
    {101, Button, "Publish FLV/F4V", {251, 100, 122, 24}, none, none},
    {134, Button, "Publish/Test FLV/F4V", {374, 100, 122, 24}, none, none},
    {155, Button, "Save Options", {497, 100, 122, 24}, none, none},
    {102, Button, "About", {743, 100, 122, 24}, none, none},
    {108, Button, "Exit", {866, 100, 118, 24}, none, none},
    {107, Frame, " Options ", {5, 130, 699, 417}, black, white},
    {161, Frame, " Compile mode ", {706, 130, 278, 417}, black, white},
    {151, Frame, " Flash Player ", {715, 150, 261, 150}, frameBlue, white},
    {162, Check, " 1. Flash Player", {725, 170, 241, 19}, box, black},
    {163, Check, " 2. Air Standard", {725, 190, 241, 19}, box, black},
    {164, Check, " 3. Air for Android", {725, 210, 241, 19}, box, black},
    {165, Check, " 4. Flash Lite", {725, 230, 241, 19}, box, black},
    {167, Label, " Reserved", {725, 270, 241, 19}, box, QColor(128, 128, 128)},
    {170, Frame, " Acceleration ", {715, 305, 261, 90}, frameBlue, white},
    {171, Check, " 1. None (slower)", {725, 325, 241, 19}, box, black},
    {172, Check, " 2. Direct (fast)", {725, 345, 241, 19}, box, black},
    {173, Check, " 3. GPU (fastest)", {725, 365, 241, 19}, box, black},
    {174, Frame, " Html quality mode ", {715, 400, 261, 110}, frameBlue, white},
    {175, Check, " 1. Low ", {725, 420, 241, 19}, box, black},
    {176, Check, " 2. Medium ", {725, 440, 241, 19}, box, black},
    {177, Check, " 3. High ", {725, 460, 241, 19}, box, black},
    {178, Check, " 4. Best ", {725, 480, 241, 19}, box, black},
    {109, Label, "  Window Size", {12, 150, 110, 19}, caption, white},
    {112, List, "", {124, 150, 120, 290}, box, black},
    {110, Check, " Smooth Filter", {12, 170, 110, 19}, caption, white},
    {111, Check, " Show control", {12, 190, 110, 19}, caption, white},
    {117, Label, "  Zoom value ", {12, 210, 110, 19}, caption, white},
    {116, List, "", {124, 209, 50, 90}, box, black},
    {119, Label, "  Yaw value ", {12, 231, 110, 19}, caption, white},
    {118, List, "", {124, 229, 80, 90}, box, black},
    {141, Label, "  Pitch value", {12, 252, 110, 20}, caption, white},
    {142, List, "", {124, 251, 80, 90}, box, black},
    {139, Label, "  Vertical angle limit", {12, 274, 110, 20}, caption, white},
    {140, List, "", {124, 273, 80, 90}, box, black},
    {160, Field, "", {206, 273, 20, 19}, box, black},
    {125, Label, "  Audio Volume ", {12, 295, 110, 19}, caption, white},
    {126, List, "", {124, 295, 50, 90}, box, black},
    {121, Check, " Black border", {12, 315, 110, 19}, caption, white},
    {136, Label, "  Buffering time", {12, 335, 110, 19}, caption, white},
    {137, Field, "30", {124, 335, 29, 19}, box, black},
    {138, Label, " sec.", {155, 339, 32, 19}, none, black},
    {179, Check, " Html custom size", {12, 355, 110, 19}, caption, white},
    {181, Field, "", {124, 355, 29, 19}, none, none},
    {180, Label, "x           pixels.", {155, 359, 92, 19}, none, black},
    {182, Field, "", {162, 355, 29, 19}, none, none},
    {127, Label, "  Html BGColor", {12, 375, 110, 19}, caption, white},
    {128, Label, "", {124, 376, 30, 18}, black, black},
    {129, Button, "Choose Color", {156, 376, 90, 18}, none, none},
    {130, Label, "  Html <TITLE>", {12, 395, 110, 19}, caption, white},
    {131, Field, "", {124, 395, 300, 19}, box, black},
    {156, Label, "  Audio Panning", {12, 416, 110, 19}, caption, white},
    {157, List, "", {124, 414, 100, 90}, box, black},
    {158, Label, " Special immerse stereo audio effect", {228, 416, 195, 19}, none, black},
    {146, Label, "  Viewing mode:", {12, 436, 110, 19}, caption, white},
    {147, List, "", {124, 435, 100, 90}, box, black},
    {183, Label, "  Panning control:", {12, 456, 110, 19}, caption, white},
    {184, List, "", {124, 455, 100, 90}, box, black},
    {185, Label, "  Black Area Color:", {12, 476, 110, 19}, caption, white},
    {150, Label, "", {124, 477, 20, 18}, black, black},
    {149, Button, "Choose Color", {146, 477, 78, 18}, none, none},
    {132, Label, "Instruction:                                                            ",
     {440, 390, 150, 32}, none, black},
    {133, Label,
     " 1. Select any FLV/F4V movie \n 2. Choose necessary options \n 3. Add any text and URL \n"
     " 4. Press the button \"Publish FLV/F4V\"\n 5. Set all output files to your Web page",
     {440, 415, 255, 70}, none, black},
};
// clang-format on

QString Caption(QWidget* w) {
    if (auto* b = qobject_cast<QAbstractButton*>(w))
        return b->text();
    if (auto* g = qobject_cast<QGroupBox*>(w))
        return g->title();
    if (auto* e = qobject_cast<QLineEdit*>(w))
        return e->text();
    if (auto* l = qobject_cast<QLabel*>(w))
        return l->text();
    return {};
}

bool IsKind(QWidget* w, Kind kind) {
    switch (kind) {
    case Label:
        return qobject_cast<QLabel*>(w) != nullptr;
    case Button:
        return qobject_cast<QPushButton*>(w) != nullptr;
    case Check:
        return qobject_cast<QCheckBox*>(w) != nullptr;
    case Frame:
        return qobject_cast<QGroupBox*>(w) != nullptr;
    case List:
        return qobject_cast<QComboBox*>(w) != nullptr;
    case Field:
        return qobject_cast<QLineEdit*>(w) != nullptr;
    case Player:
        return qobject_cast<PreviewPlayer*>(w) != nullptr;
    }
    return false;
}

} // namespace

class MainWindowTest : public QObject {
    Q_OBJECT
private slots:
    void everyControlOfTheTable();
    void startState();
    void menus();
    void accelerators();
    void optionsRoundTripThroughTheControls();
    void windowIsFixed();
    void pathLabelKeepsTheFileName();
    void optionsFileIsNamedAfterTheProgram();
};

void MainWindowTest::everyControlOfTheTable() {
    MainWindow window(StartOptions("/tmp"));
    QList<int> order;
    for (QObject* child : window.clientArea()->children())
        if (child->property("controlId").isValid())
            order << child->property("controlId").toInt();
    QList<int> expectedOrder;
    for (const Row& row : kRows)
        expectedOrder << row.id;
    QCOMPARE(order, expectedOrder);

    for (const Row& row : kRows) {
        QWidget* w = window.control(row.id);
        QVERIFY2(w, qPrintable(QString::number(row.id)));
        const QByteArray where = QByteArray::number(row.id);
        QVERIFY2(IsKind(w, row.kind), where);
        QCOMPARE(w->objectName(), QString::number(row.id));
        if (row.kind == List) {
            QCOMPARE(w->pos(), row.geometry.topLeft());
            QCOMPARE(w->width(), row.geometry.width());
            QCOMPARE(w->property("openListHeight").toInt(), row.geometry.height());
        } else {
            QVERIFY2(w->geometry() == row.geometry, where);
        }
        if (row.kind != Player && row.kind != List)
            QVERIFY2(Caption(w) == QString::fromUtf8(row.caption), where);
        if (row.kind == Frame) { // the colours of its caption
            QVERIFY2(!w->autoFillBackground(), where);
            QVERIFY2(w->palette().color(QPalette::Window) == row.background, where);
            QVERIFY2(w->palette().color(QPalette::WindowText) == row.text, where);
            continue;
        }
        if (row.background.isValid()) {
            QVERIFY2(w->autoFillBackground(), where);
            QVERIFY2(w->palette().color(QPalette::Window) == row.background, where);
        } else if (row.kind == Label) {
            QVERIFY2(!w->autoFillBackground(), where); // transparent
        }
        if (row.text.isValid())
            QVERIFY2(w->palette().color(QPalette::WindowText) == row.text, where);
    }

    // Fonts of the title and the instruction heading; the title's blue copy lies one pixel
    // right and down, behind the white one.
    auto* title = window.control(105);
    QVERIFY(title->font().bold() && title->font().italic());
    QCOMPARE(title->font().pixelSize(), 33);
    QCOMPARE(window.control(132)->font().pixelSize(), 21);
    QVERIFY(window.clientArea()->children().indexOf(window.control(106)) <
            window.clientArea()->children().indexOf(title));
    // Digits only in the number fields.
    for (int id : {160, 137, 181, 182}) {
        auto* edit = static_cast<QLineEdit*>(window.control(id));
        QVERIFY(edit->validator());
        int pos = 0;
        QString text = QStringLiteral("1a");
        QCOMPARE(edit->validator()->validate(text, pos), QValidator::Invalid);
    }
    QVERIFY(!static_cast<QLineEdit*>(window.control(131))->validator());
}

void MainWindowTest::startState() {
    MainWindow window(StartOptions("/start"));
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
    QCOMPARE(windowSize->count(), 13);
    for (int i = 0; i < 13; ++i)
        QVERIFY(windowSize->itemText(i).startsWith(
            QStringLiteral("%1.").arg(i + 1, 2, 10, QLatin1Char('0'))));
    QCOMPARE(static_cast<QComboBox*>(window.control(116))->itemText(0), QStringLiteral("40"));

    const struct {
        int id;
        bool on;
    } boxes[] = {{162, true},  {163, false}, {164, false}, {165, false}, {171, false},
                 {172, true},  {173, false}, {175, false}, {176, false}, {177, true},
                 {178, false}, {110, false}, {111, true},  {121, true},  {179, false}};
    for (const auto& b : boxes)
        QVERIFY2(static_cast<QCheckBox*>(window.control(b.id))->isChecked() == b.on,
                 qPrintable(QString::number(b.id)));

    QCOMPARE(window.readOptions(), StartOptions("/start"));
    QVERIFY(window.menuAction(145)->isChecked());
}

void MainWindowTest::menus() {
    MainWindow window(StartOptions("/tmp"));
    const QList<QAction*> menus = window.menuBar()->actions();
    QCOMPARE(menus.size(), 3);
    const struct {
        const char* caption;
        QStringList items; // "-" for a separator, "text|id"
    } expected[] = {
        {"&File ",
         {"&Load FLV/F4V movie\tCtrl+L|100", "-", "Publish FLV/F4V\tCtrl+P|101",
          "Publish/Test FLV/F4V|134", "-", "&Exit\tAlt+F4|108"}},
        {"&Option",
         {"Flash/Html5 redirect utility|186", "-", "Options by default|104", "Save Options|155",
          "-", " Show/Hide ToolTip popup help|145"}},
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

    // Choosing a menu item issues its command.
    QSignalSpy spy(&window, &MainWindow::commandIssued);
    window.menuAction(186)->trigger();
    QCOMPARE(spy.count(), 1);
    QCOMPARE(spy.at(0).at(0).toInt(), 186);
    QCOMPARE(spy.at(0).at(1).toInt(), 0);
}

void MainWindowTest::accelerators() {
    MainWindow window(StartOptions("/tmp"));
    QList<QPair<QKeySequence, int>> installed;
    for (QShortcut* s : window.findChildren<QShortcut*>())
        installed << qMakePair(s->key(), s->objectName().mid(5).toInt());
    const QList<QPair<QKeySequence, int>> expected = {{QKeySequence(Qt::Key_F1), 133},
                                                      {QKeySequence(Qt::CTRL | Qt::Key_L), 100},
                                                      {QKeySequence(Qt::CTRL | Qt::Key_P), 101},
                                                      {QKeySequence(Qt::CTRL | Qt::Key_F1), 159}};
    QCOMPARE(installed, expected);

    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    window.activateWindow();
    QSignalSpy spy(&window, &MainWindow::commandIssued);
    QTest::keyClick(&window, Qt::Key_L, Qt::ControlModifier);
    QTRY_COMPARE(spy.count(), 1);
    QCOMPARE(spy.at(0).at(0).toInt(), 100);
    QCOMPARE(spy.at(0).at(1).toInt(), 1);
}

void MainWindowTest::optionsRoundTripThroughTheControls() {
    MainWindow window(StartOptions("/tmp"));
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
    o.htmlTitle = " Tour <b>A/B</b> ";
    o.bufferingTime = "2.5";
    o.moviePath = "/movies/tour.flv";
    o.htmlBgColor = 0x0000FF;
    o.blackAreaColor = 0xABCDEF;
    o.tooltipHelp = 2;
    o.zoomMax = 200;
    window.writeOptions(o);
    QCOMPARE(window.readOptions(), o);
    QVERIFY(!window.menuAction(145)->isChecked()); // 2 counts as off
    QCOMPARE(window.control(128)->palette().color(QPalette::Window), QColor(255, 0, 0));

    o.windowSize = 14; // beyond the list: no selection
    window.writeOptions(o);
    QCOMPARE(static_cast<QComboBox*>(window.control(112))->currentIndex(), -1);
    QCOMPARE(window.readOptions().windowSize, 0);
}

void MainWindowTest::windowIsFixed() {
    MainWindow window(StartOptions("/tmp"));
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QCOMPARE(window.clientArea()->size(), QSize(992, 574));
    QCOMPARE(window.minimumSize(), window.maximumSize());
    QCOMPARE(window.windowTitle(), QStringLiteral("Veltrona Flash Internet Publisher"));
    QVERIFY(!(window.windowFlags() & Qt::WindowMaximizeButtonHint));
    QVERIFY(window.windowFlags() & Qt::WindowMinimizeButtonHint);
    QCOMPARE(window.clientArea()->palette().color(QPalette::Window), QColor(135, 135, 135));
}

void MainWindowTest::pathLabelKeepsTheFileName() {
    MainWindow window(StartOptions("/tmp"));
    const QString longPath = "/home/user/" + QString(300, QLatin1Char('x')) + "/tour 360.flv";
    window.pathLabel()->setPath(longPath);
    QCOMPARE(window.pathLabel()->path(), longPath);
    const QString shown = window.pathLabel()->text();
    QVERIFY(shown.endsWith(QStringLiteral("/tour 360.flv")));
    QVERIFY(shown.contains(QStringLiteral("...")));
    QVERIFY(shown.startsWith(QStringLiteral("/home/")));
    QVERIFY(window.pathLabel()->fontMetrics().horizontalAdvance(shown) <=
            window.pathLabel()->width());
    window.pathLabel()->setPath(QStringLiteral("/m/a.flv"));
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
    for (const auto& c : cases)
        QCOMPARE(platform::OptionsFilePathFor(c.program), QString::fromUtf8(c.options));
    QCOMPARE(platform::OptionsFilePath(),
             QCoreApplication::applicationDirPath() + "/main_window_test.ini");
}

QTEST_MAIN(MainWindowTest)
#include "MainWindowTest.moc"
