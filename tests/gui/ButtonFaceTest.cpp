// The faces of the command buttons, checked pixel by pixel: the 200 gradient bands with their
// rounding, the three colours, base 0 painting nothing, and the pressed state that keeps the
// face painted last under a sunken edge and "Process" in blue.
#include "app/ButtonFace.h"
#include "app/CommandButton.h"
#include "app/MainWindow.h"
#include "look/ControlIds.h"

#include <QImage>
#include <QPainter>
#include <QTest>

using namespace veltrona;

namespace {

const QColor kUnpainted(255, 0, 255);

QImage Painted(Colour base, int w, int h) {
    QImage image(w, h, QImage::Format_RGB32);
    image.fill(kUnpainted);
    QPainter painter(&image);
    PaintButtonGradient(painter, w, h, base);
    return image;
}

// Pixels that can only be the blue word: no face colour is this blue and this dark in red and
// green.
int BlueWordPixels(const QImage& image) {
    int n = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            const QColor c = image.pixelColor(x, y);
            n += c.red() < 40 && c.green() < 40 && c.blue() > 200;
        }
    return n;
}

// Pixels of the white caption: no face colour is light in all three components.
int WhitePixels(const QImage& image, const QRect& area) {
    int n = 0;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x) {
            const QColor c = image.pixelColor(x, y);
            n += c.red() > 200 && c.green() > 200 && c.blue() > 200;
        }
    return n;
}

} // namespace

class ButtonFaceTest : public QObject {
    Q_OBJECT
private slots:
    void bands_data();
    void bands();
    void noFaceForOtherBases();
    void buttons_data();
    void buttons();
};

void ButtonFaceTest::bands_data() {
    QTest::addColumn<uint>("base");
    QTest::addColumn<int>("height");
    QTest::addColumn<int>("row");
    QTest::addColumn<QColor>("colour");
    // With 200 rows every band is one row: the first and the last band.
    QTest::newRow("blue top") << uint(FaceBlue) << 200 << 0 << QColor(0, 199, 255);
    QTest::newRow("blue bottom") << uint(FaceBlue) << 200 << 199 << QColor(0, 0, 56);
    QTest::newRow("green top") << uint(FaceGreen) << 200 << 0 << QColor(0, 255, 0);
    QTest::newRow("green bottom") << uint(FaceGreen) << 200 << 199 << QColor(0, 56, 0);
    QTest::newRow("red top") << uint(FaceRed) << 200 << 0 << QColor(255, 0, 0);
    QTest::newRow("red bottom") << uint(FaceRed) << 200 << 199 << QColor(56, 0, 0);
    // A face 22 rows high (the button inside its border): band height 0.11, so each row shows
    // the last band that reaches it. Row 16: band 150 begins at 16.5, rounded to the even 16.
    QTest::newRow("22 rows, top") << uint(FaceBlue) << 22 << 0 << QColor(0, 195, 251);
    QTest::newRow("22 rows, tie to even") << uint(FaceBlue) << 22 << 16 << QColor(0, 49, 105);
    QTest::newRow("22 rows, bottom") << uint(FaceBlue) << 22 << 21 << QColor(0, 4, 60);
    // Band height 20 * 0.005 held as a float is a little above 0.1: band 15 begins above 1.5.
    QTest::newRow("20 rows, float band") << uint(FaceGreen) << 20 << 1 << QColor(0, 241, 0);
    // Twice as high: two rows per band.
    QTest::newRow("400 rows") << uint(FaceRed) << 400 << 399 << QColor(56, 0, 0);
}

void ButtonFaceTest::bands() {
    QFETCH(uint, base);
    QFETCH(int, height);
    QFETCH(int, row);
    QFETCH(QColor, colour);
    const QImage image = Painted(base, 30, height);
    QCOMPARE(image.pixelColor(0, row), colour);
    QCOMPARE(image.pixelColor(29, row), colour); // bands run across the whole width
}

void ButtonFaceTest::noFaceForOtherBases() {
    for (Colour base : {Colour(0), Colour(0xFFFFFF), Colour(0x00FF01)}) {
        const QImage image = Painted(base, 20, 24);
        for (int y = 0; y < 24; ++y)
            QCOMPARE(image.pixelColor(10, y), kUnpainted);
    }
}

void ButtonFaceTest::buttons_data() {
    QTest::addColumn<int>("id");
    QTest::addColumn<QColor>("top");    // the face's first row: band 4 of 200 in 22 rows
    QTest::addColumn<QColor>("bottom"); // its last row: band 195
    const QColor blueTop(0, 195, 251), blueBottom(0, 4, 60);
    QTest::newRow("100 load") << 100 << QColor(0, 251, 0) << QColor(0, 60, 0);
    QTest::newRow("104 defaults") << 104 << blueTop << blueBottom;
    QTest::newRow("101 publish") << 101 << blueTop << blueBottom;
    QTest::newRow("134 publish and test") << 134 << blueTop << blueBottom;
    QTest::newRow("155 save") << 155 << blueTop << blueBottom;
    QTest::newRow("102 about") << 102 << blueTop << blueBottom;
    QTest::newRow("108 exit") << 108 << QColor(251, 0, 0) << QColor(60, 0, 0);
}

// Each button as the window shows it: a thin sunken border, the face inside it with the white
// caption; pressed, the same face with a sunken edge and the blue word.
void ButtonFaceTest::buttons() {
    QFETCH(int, id);
    QFETCH(QColor, top);
    QFETCH(QColor, bottom);
    MainWindow window(StartOptions("/"));
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    auto* button = qobject_cast<CommandButton*>(window.control(id));
    QVERIFY(button);
    QCOMPARE(button->size(), QSize(id == 108 ? 118 : 122, 24));

    const QImage face = button->grab().toImage();
    const int w = face.width();
    QCOMPARE(face.pixelColor(0, 0), QColor(160, 160, 160));
    QCOMPARE(face.pixelColor(w - 1, 23), QColor(255, 255, 255));
    QCOMPARE(face.pixelColor(3, 1), top);
    QCOMPARE(face.pixelColor(w - 2, 22), bottom);
    QVERIFY(WhitePixels(face, QRect(4, 4, w - 8, 16)) > 10);
    QCOMPARE(BlueWordPixels(face), 0);

    button->setDown(true);
    const QImage pressed = button->grab().toImage();
    QCOMPARE(pressed.pixelColor(1, 1), QColor(160, 160, 160)); // outer sunken ring
    QCOMPARE(pressed.pixelColor(2, 2), QColor(105, 105, 105)); // inner sunken ring
    QCOMPARE(pressed.pixelColor(w - 2, 22), QColor(255, 255, 255));
    QCOMPARE(pressed.pixelColor(w - 3, 21), QColor(227, 227, 227));
    QCOMPARE(pressed.pixelColor(3, 3), face.pixelColor(3, 3)); // the last face stays
    QCOMPARE(pressed.pixelColor(w - 4, 20), face.pixelColor(w - 4, 20));
    QVERIFY(BlueWordPixels(pressed) > 10);
    QCOMPARE(WhitePixels(pressed, QRect(4, 4, w - 8, 16)), 0); // the word replaces the caption
    button->setDown(false);
    QCOMPARE(button->grab().toImage(), face);
}

QTEST_MAIN(ButtonFaceTest)
#include "ButtonFaceTest.moc"
