// The main window read by a person: every list item fits its closed box, the open lists drop to
// their open heights, the bordered fields show their edge, and Tab walks the window in reading
// order with a visible mark on each control it reaches; the preview works from the keyboard; the
// pictures the program draws itself show on a clear ground.
#include "app/MainWindow.h"
#include "app/OptionList.h"
#include "look/ControlIds.h"
#include "look/DrawnIcons.h"
#include "options/ItemLists.h"
#include "preview/MovieScreen.h"
#include "preview/PreviewPlayer.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QScrollBar>
#include <QTest>
#include <QToolButton>

using namespace veltrona;

namespace {

QList<OptionList*> Lists(const MainWindow& window) {
    return window.clientArea()->findChildren<OptionList*>();
}

int Lightness(QRgb pixel) {
    return (qRed(pixel) + qGreen(pixel) + qBlue(pixel)) / 3;
}

} // namespace

class MainWindowLookTest : public QObject {
    Q_OBJECT
private slots:
    // Each item of each list, shown in its closed box, is as wide as the text area at most; the
    // zoom list with the most items it can have.
    void everyListItemFitsItsBox() {
        MainWindow window(StartOptions("/tmp"));
        const QList<OptionList*> lists = Lists(window);
        QCOMPARE(lists.size(), 9);
        for (OptionList* list : lists) {
            QStringList items;
            for (int i = 0; i < list->count(); ++i)
                items << list->itemText(i);
            if (list->objectName() == QLatin1String("116"))
                for (const std::string& item : ZoomValueItems(1000))
                    items << QString::fromStdString(item);
            const QRect area = list->textArea();
            QVERIFY(area.height() >= list->fontMetrics().height());
            for (const QString& item : items) {
                const int width = list->fontMetrics().horizontalAdvance(item);
                QVERIFY2(width <= area.width(),
                         qPrintable(QStringLiteral("%1: \"%2\" needs %3 of %4")
                                        .arg(list->objectName(), item)
                                        .arg(width)
                                        .arg(area.width())));
            }
            QVERIFY(area.right() < list->arrowArea().left());
        }
    }

    // Open, a list drops below its box, in the box's face and colours, reaches no further than its
    // open height and uses it: one more row would not fit. The rows it cannot show scroll.
    void openListsDropToTheirHeight() {
        MainWindow window(StartOptions("/tmp"));
        window.move(0, 0);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        for (OptionList* list : Lists(window)) {
            const QByteArray id = list->objectName().toUtf8();
            list->showPopup();
            QWidget* open = list->view()->window();
            QTRY_VERIFY2(open->isVisible(), id);
            QCOMPARE(list->view()->font(), list->font());
            QCOMPARE(list->view()->palette().color(QPalette::Base),
                     list->palette().color(QPalette::Base));
            const QRect box(list->mapToGlobal(QPoint(0, 0)), list->size());
            const int row = list->view()->sizeHintForRow(0);
            // Qt lays the open list's top edge over the box's last pixel row at most.
            QVERIFY2(open->geometry().top() >= box.bottom(), id);
            QVERIFY2(open->geometry().top() <= box.bottom() + 1, id);
            QVERIFY2(open->geometry().left() == box.left(), id);
            const int reach = open->geometry().bottom() + 1 - box.top();
            QVERIFY2(reach <= list->openHeight(), id);
            const bool allShown = list->maxVisibleItems() >= list->count();
            QVERIFY2(allShown || reach + row > list->openHeight(), id);
            QCOMPARE(list->view()->verticalScrollBar()->isVisible(), !allShown);
            list->hidePopup();
        }
        // The window-size list shows all 13 sizes; the 90-pixel ones scroll.
        auto* sizes = qobject_cast<OptionList*>(window.control(112));
        QCOMPARE(sizes->openHeight(), 290);
        QVERIFY(sizes->maxVisibleItems() >= 13);
        auto* yaw = qobject_cast<OptionList*>(window.control(118));
        QCOMPARE(yaw->openHeight(), 90);
        QVERIFY(yaw->maxVisibleItems() < yaw->count());
    }

    // The bordered fields draw an edge that stands out from the window's grey on both sides.
    void borderedFieldsShowTheirEdge() {
        MainWindow window(StartOptions("/tmp"));
        const QRgb windowGrey = window.clientArea()->palette().color(QPalette::Window).rgb();
        for (int id : {131, 137, 160, 181, 182}) {
            const QImage picture = window.control(id)->grab().toImage();
            const int h = picture.height();
            const int w = picture.width();
            const int topLeft = Lightness(picture.pixel(1, h / 2));
            const int bottomRight = Lightness(picture.pixel(w - 1, h / 2));
            QVERIFY2(Lightness(windowGrey) - topLeft >= 25, QByteArray::number(id));
            QVERIFY2(bottomRight - Lightness(windowGrey) >= 25, QByteArray::number(id));
        }
    }

    // Tab from the first command button visits the controls in this order and comes back round;
    // each painted button, check box and list looks different while it has the focus.
    void tabWalksTheWindowInReadingOrder() {
        const QList<int> expected = {
            100,  104, 101, 134, 155, 102, 108,                          // command buttons
            112,  110, 111, 116, 118, 142, 140, 160, 126, 121, 137, 179, // options column
            181,  182, 129, 131, 157, 147, 184, 149,                     //
            1001,                                                        // the preview
            162,  163, 164, 165, 171, 172, 173, 175, 176, 177, 178,      // compile mode
            100};
        MainWindow window(StartOptions("/tmp"));
        window.show();
        QApplication::setActiveWindow(&window);
        QVERIFY(QTest::qWaitForWindowActive(&window));
        // The window opens with the focus on the first command button.
        QTRY_VERIFY(window.control(100)->hasFocus());

        QList<int> visited;
        for (int step = 0; visited.size() < expected.size() && step < 80; ++step) {
            QWidget* focused = QApplication::focusWidget();
            QWidget* control = focused;
            while (control && !control->property("controlId").isValid())
                control = control->parentWidget();
            QVERIFY(control);
            const int id = control->property("controlId").toInt();
            if (visited.isEmpty() || visited.back() != id) {
                visited << id;
                if (control == focused && id != 1001) {
                    const QImage withMark = control->grab().toImage();
                    control->clearFocus();
                    const QImage without = control->grab().toImage();
                    control->setFocus(Qt::TabFocusReason);
                    QVERIFY2(withMark != without, QByteArray::number(id));
                }
            }
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        }
        QCOMPARE(visited, expected);
    }

    // Tab goes through the preview bar, and in the 360° view through the view first, each stop
    // with a visible mark; the bar's letters switch the view; the view's keys turn and zoom it
    // as the viewer's do.
    void previewWorksFromTheKeyboard() {
        MainWindow window(StartOptions("/tmp"));
        window.show();
        QApplication::setActiveWindow(&window);
        QVERIFY(QTest::qWaitForWindowActive(&window));
        PreviewPlayer* preview = window.previewPlayer();
        const auto walk = [&] {
            window.control(ids::BlackAreaColorButton)->setFocus(Qt::TabFocusReason);
            QStringList stops;
            for (int step = 0; step < 12; ++step) {
                QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
                QWidget* focused = QApplication::focusWidget();
                if (!preview->isAncestorOf(focused))
                    break;
                stops << focused->objectName();
                const QImage withMark = focused->grab().toImage();
                focused->clearFocus();
                const QImage without = focused->grab().toImage();
                focused->setFocus(Qt::TabFocusReason);
                if (withMark == without)
                    stops << QStringLiteral("(no mark)");
            }
            return stops;
        };
        const QStringList bar = {"previewPlayPause", "previewPosition", "previewVolume"};
        const QStringList flatStops = bar + QStringList{"previewPanorama", "previewFacts"};
        QCOMPARE(walk(), flatStops);

        QTest::keyClick(window.windowHandle(), Qt::Key_3, Qt::AltModifier);
        QTRY_VERIFY(preview->panorama()); // a button's letter clicks it after a short flash
        const QStringList viewStops =
            QStringList{"previewScreen"} + bar +
            QStringList{"previewUseView", "previewPanorama", "previewFacts"};
        QCOMPARE(walk(), viewStops);

        MovieScreen* screen = preview->movieScreen();
        screen->setFocus(Qt::TabFocusReason);
        const struct {
            Qt::Key key;
            double PanoramaView::*part;
            int sign;
        } keys[] = {
            {Qt::Key_Right, &PanoramaView::yaw, +1}, {Qt::Key_Left, &PanoramaView::yaw, -1},
            {Qt::Key_Up, &PanoramaView::pitch, +1},  {Qt::Key_Down, &PanoramaView::pitch, -1},
            {Qt::Key_Plus, &PanoramaView::fov, -1},  {Qt::Key_Minus, &PanoramaView::fov, +1}};
        for (const auto& k : keys) {
            const PanoramaView before = screen->view();
            QTest::keyPress(screen, k.key);
            QTest::qWait(200);
            QTest::keyRelease(screen, k.key);
            const double moved = screen->view().*k.part - before.*k.part;
            QVERIFY2(moved * k.sign > 0, qPrintable(QStringLiteral("key %1 moved %2")
                                                        .arg(QKeySequence(k.key).toString())
                                                        .arg(moved)));
        }
        // An arrow held for 0.4 s turns 45 degrees a second at a fov of 90, as the viewer's (at
        // least 0.4 s pass; a busy machine may take longer).
        const double yaw = screen->view().yaw;
        QTest::keyPress(screen, Qt::Key_Right);
        QTest::qWait(400);
        QTest::keyRelease(screen, Qt::Key_Right);
        const double turned = screen->view().yaw - yaw;
        const double expected = 45 * 0.4 * screen->view().fov / 90;
        QVERIFY2(turned > expected * 0.7 && turned < expected * 5,
                 qPrintable(QString::number(turned)));

        QTest::keyClick(window.windowHandle(), Qt::Key_U, Qt::AltModifier); // "Use this view"
        QTRY_VERIFY(window.readOptions().yawValue != 1);                    // no longer " auto"
        QTest::keyClick(window.windowHandle(), Qt::Key_L, Qt::AltModifier); // "Flat"
        QTRY_VERIFY(!preview->panorama());
    }

    // Each drawn picture, at the preview's size and at twice it: ink in its middle, nothing in
    // its corners (the ground stays see-through), and no two pictures alike.
    void drawnIconsShowOnAClearGround() {
        const QList<Glyph> glyphs = {Glyph::Play, Glyph::Pause, Glyph::Speaker, Glyph::Information};
        for (int side : {14, 28}) {
            QList<QImage> seen;
            for (Glyph glyph : glyphs) {
                const QImage picture = DrawnIcon(glyph).pixmap(side, side).toImage();
                const QByteArray what =
                    QByteArray::number(int(glyph)) + " at " + QByteArray::number(side);
                QCOMPARE(picture.size(), QSize(side, side));
                for (QPoint corner : {QPoint(0, 0), QPoint(side - 1, 0), QPoint(0, side - 1),
                                      QPoint(side - 1, side - 1)})
                    QVERIFY2(qAlpha(picture.pixel(corner)) == 0, what);
                int inked = 0;
                for (int y = side / 4; y < side * 3 / 4; ++y)
                    for (int x = side / 4; x < side * 3 / 4; ++x)
                        inked += qAlpha(picture.pixel(x, y)) > 128;
                QVERIFY2(inked > side * side / 16, what);
                QVERIFY2(!seen.contains(picture), what);
                seen << picture;
            }
        }
    }
};

QTEST_MAIN(MainWindowLookTest)
#include "MainWindowLookTest.moc"
