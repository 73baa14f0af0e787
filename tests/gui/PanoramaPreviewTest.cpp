// The preview as visitors will see the movie, on a real X server (Xvfb) where Qt draws video
// through the GPU path: the 360° view follows the options, turns by dragging and writes the chosen
// view back; the flat view comes back; flat-colour movies keep their colours in both modes.
#include "../support/MissingTool.h"
#include "MovieFixtures.h"
#include "TestPattern.h"
#include "app/MainWindow.h"
#include "look/ControlIds.h"
#include "preview/MovieScreen.h"
#include "preview/PreviewPlayer.h"

#include <QComboBox>
#include <QMediaPlayer>
#include <QPainter>
#include <QTemporaryDir>
#include <QToolButton>
#include <QtTest>
#include <memory>
#include <optional>

using namespace veltrona;
using fixtures::Movie;

Q_DECLARE_METATYPE(fixtures::Movie)

class PanoramaPreviewTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup() { m_window.reset(); }

    void lookAroundAndUseThisView();
    void viewComesBackWhenLimitGoes_data();
    void viewComesBackWhenLimitGoes();
    void trueColours_data();
    void trueColours();
    void stereoMovieShowsOneEye_data();
    void stereoMovieShowsOneEye();

private:
    PreviewPlayer* preview() const { return m_window->previewPlayer(); }
    QComboBox* list(int id) const { return static_cast<QComboBox*>(m_window->control(id)); }
    void play(const QString& path);
    // The pattern colour at a point of the preview's picture, or "none".
    QString colourAt(double fx, double fy);

    QTemporaryDir m_dir;
    std::optional<fixtures::TestPattern> m_pattern;
    std::string m_reason;
    std::unique_ptr<MainWindow> m_window;
};

void PanoramaPreviewTest::initTestCase() {
    QVERIFY(m_dir.isValid());
    m_pattern = fixtures::MakeTestPattern(m_dir.filePath(QStringLiteral("pattern")).toStdString(),
                                          &m_reason);
}

void PanoramaPreviewTest::init() {
    m_window = std::make_unique<MainWindow>(StartOptions(QDir::currentPath().toStdString()));
    m_window->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_window.get()));
}

void PanoramaPreviewTest::play(const QString& path) {
    preview()->play(path);
    QTRY_COMPARE_WITH_TIMEOUT(preview()->mediaPlayer()->playbackState(), QMediaPlayer::PlayingState,
                              10000);
    QTRY_VERIFY_WITH_TIMEOUT(preview()->mediaPlayer()->position() > 0, 10000);
}

QString PanoramaPreviewTest::colourAt(double fx, double fy) {
    const QImage picture = preview()->movieScreen()->picture();
    const QRgb p = picture.pixel(int(fx * (picture.width() - 1)), int(fy * (picture.height() - 1)));
    return QString::fromStdString(m_pattern->name(p & 0xFFFFFF).value_or("none"));
}

void PanoramaPreviewTest::lookAroundAndUseThisView() {
    if (!m_pattern)
        SKIP_UNLESS_CI(m_reason.c_str());
    // Zoom 40 and yaw 0 degree: one sector fills the view.
    list(ids::ZoomList)->setCurrentIndex(0);
    list(ids::YawList)->setCurrentIndex(1);
    play(QString::fromStdString(m_pattern->moviePath("sphere")));
    QVERIFY(!preview()->useViewButton()->isVisible());
    QTest::mouseClick(preview()->panoramaButton(), Qt::LeftButton);
    QVERIFY(preview()->panorama());
    QVERIFY(preview()->useViewButton()->isVisible());
    QTRY_COMPARE(colourAt(0.5, 0.5), QStringLiteral("yaw0"));

    // A change of the Yaw list turns the view at once.
    list(ids::YawList)->setCurrentIndex(4); // " 90 degree"
    QTRY_COMPARE(colourAt(0.5, 0.5), QStringLiteral("yaw90"));

    // Dragging to the left turns the view right, as in the viewer: three drags of 30 degrees.
    MovieScreen* screen = preview()->movieScreen();
    const int step = qRound(30.0 * screen->height() / 40.0);
    const int y = screen->height() / 2;
    for (int k = 0; k < 3; ++k) {
        const int x = screen->width() / 2 + step / 2;
        QTest::mousePress(screen, Qt::LeftButton, {}, QPoint(x, y));
        QTest::mouseMove(screen, QPoint(x - step / 2, y));
        QTest::mouseMove(screen, QPoint(x - step, y));
        QTest::mouseRelease(screen, Qt::LeftButton, {}, QPoint(x - step, y));
    }
    QCOMPARE(colourAt(0.5, 0.5), QStringLiteral("yaw180"));

    // "Use this view" sets the lists to the nearest items.
    QTest::mouseClick(preview()->useViewButton(), Qt::LeftButton);
    const OptionSet o = m_window->readOptions();
    QCOMPARE(list(ids::YawList)->currentText(), QStringLiteral(" 180 degree"));
    QCOMPARE(o.pitchValue, 5); // " 0", not " auto"
    QCOMPARE(o.zoomValue, 1);  // "40"

    // Back to flat: the whole movie, its centre column in the middle of the picture.
    QTest::mouseClick(preview()->panoramaButton(), Qt::LeftButton);
    QVERIFY(!preview()->useViewButton()->isVisible());
    const QImage picture = screen->picture();
    const QSize movie = QSize(512, 256).scaled(picture.size(), Qt::KeepAspectRatio);
    const double left = (picture.width() - movie.width()) / 2.0 / picture.width();
    const double across = double(movie.width()) / picture.width();
    QCOMPARE(colourAt(0.5, 0.5), QStringLiteral("yaw0"));
    QCOMPARE(colourAt(left + across * 0.25, 0.5), QStringLiteral("yaw270"));
    QCOMPARE(colourAt(left + across * 0.75, 0.5), QStringLiteral("yaw90"));
}

void PanoramaPreviewTest::viewComesBackWhenLimitGoes_data() {
    QTest::addColumn<QSize>("firstMovie");
    QTest::addColumn<int>("changed");    // the list that is changed, -1: none
    QTest::addColumn<int>("narrowItem"); // the item that narrows the view, -1: the movie does
    QTest::addColumn<int>("wideItem");   // the item that lets it widen again
    QTest::addColumn<QSize>("secondMovie");
    QTest::newRow("vertical limit 40, then auto")
        << QSize(256, 128) << ids::VerticalLimitList << 1 << 0 << QSize();
    QTest::newRow("4:1 movie, then Black Areas")
        << QSize(512, 128) << ids::ViewModeList << -1 << 1 << QSize();
    QTest::newRow("4:1 movie, then a 2:1 movie")
        << QSize(512, 128) << -1 << -1 << -1 << QSize(256, 128);
}

// Zoom 120: a limit narrows the 360° view; when it goes (another limit, another mode, another
// movie) the view widens to 120 again, and "Use this view" keeps Zoom at 120.
void PanoramaPreviewTest::viewComesBackWhenLimitGoes() {
    QFETCH(QSize, firstMovie);
    QFETCH(int, changed);
    QFETCH(int, narrowItem);
    QFETCH(int, wideItem);
    QFETCH(QSize, secondMovie);
    const auto make = [this](QSize size, const QString& name) {
        QString reason;
        const QString path = fixtures::MakeColourMovie(Movie::H264Flv, qRgb(0, 0, 200), size,
                                                       m_dir.path(), name, &reason);
        if (path.isEmpty())
            qWarning("%s", qPrintable(reason));
        return path;
    };
    const QString first = make(firstMovie, QStringLiteral("first.flv"));
    if (first.isEmpty())
        SKIP_UNLESS_CI("ffmpeg cannot make the test movies");
    list(ids::ZoomList)->setCurrentIndex(8); // "120"
    preview()->setPanorama(true);
    play(first);
    MovieScreen* screen = preview()->movieScreen();
    if (narrowItem >= 0)
        list(changed)->setCurrentIndex(narrowItem);
    QTRY_VERIFY(screen->view().fov < 100);

    if (changed >= 0)
        list(changed)->setCurrentIndex(wideItem);
    if (secondMovie.isValid())
        play(make(secondMovie, QStringLiteral("second.flv")));
    QTRY_COMPARE(screen->view().fov, 120.0);
    QTest::mouseClick(preview()->useViewButton(), Qt::LeftButton);
    QCOMPARE(list(ids::ZoomList)->currentText(), QStringLiteral("120"));
}

void PanoramaPreviewTest::trueColours_data() {
    QTest::addColumn<Movie>("codec");
    QTest::addColumn<QRgb>("colour");
    QTest::addColumn<int>("height"); // of a 2:1 picture
    QTest::addColumn<QRgb>("shown");
    QTest::newRow("red, H.264") << Movie::H264Flv << qRgb(253, 0, 0) << 640 << qRgb(253, 0, 0);
    QTest::newRow("green, H.264") << Movie::H264Flv << qRgb(0, 253, 0) << 640 << qRgb(0, 253, 0);
    QTest::newRow("blue, H.264 F4V") << Movie::H264F4v << qRgb(0, 0, 253) << 640 << qRgb(0, 0, 253);
    QTest::newRow("white, Sorenson Spark")
        << Movie::SorensonFlv << qRgb(255, 255, 255) << 640 << qRgb(255, 255, 255);
    QTest::newRow("grey, Sorenson Spark")
        << Movie::SorensonFlv << qRgb(128, 128, 128) << 640 << qRgb(128, 128, 128);
    // ffmpeg writes BT.601 samples and names no matrix: from 720 rows the pages, as browsers,
    // read them as BT.709, and so does the preview.
    QTest::newRow("red, untagged H.264 of 720 rows")
        << Movie::H264Flv << qRgb(255, 0, 0) << 720 << qRgb(255, 24, 0);
}

// Each flat-colour movie shows the colour the pages show within 6 per channel, flat and in the
// 360° view. The movies are taller than 576 pixels: GStreamer labels them BT.709, the case Qt
// gets wrong.
void PanoramaPreviewTest::trueColours() {
    QFETCH(Movie, codec);
    QFETCH(QRgb, colour);
    QFETCH(int, height);
    QFETCH(QRgb, shown);
    QString reason;
    const QString path = fixtures::MakeColourMovie(
        codec, colour, QSize(2 * height, height), m_dir.path(),
        QStringLiteral("colour.%1")
            .arg(codec == Movie::H264F4v ? QStringLiteral("f4v") : QStringLiteral("flv")),
        &reason);
    if (path.isEmpty())
        SKIP_UNLESS_CI(qPrintable(reason));
    play(path);
    const auto near = [shown](QRgb p) {
        return qAbs(qRed(p) - qRed(shown)) <= 6 && qAbs(qGreen(p) - qGreen(shown)) <= 6 &&
               qAbs(qBlue(p) - qBlue(shown)) <= 6;
    };
    for (bool panorama : {false, true}) {
        preview()->setPanorama(panorama);
        QRgb seen = 0;
        QTRY_VERIFY2(near(seen = preview()->movieScreen()->picture().pixel(20, 20)),
                     qPrintable(QStringLiteral("%1 shows %2,%3,%4")
                                    .arg(panorama ? "360°" : "flat")
                                    .arg(qRed(seen))
                                    .arg(qGreen(seen))
                                    .arg(qBlue(seen))));
    }
}

void PanoramaPreviewTest::stereoMovieShowsOneEye_data() {
    QTest::addColumn<bool>("panorama");
    QTest::newRow("flat") << false;
    QTest::newRow("360") << true;
}

// Of a stereo movie, both views show the first eye only: a frame with the left eye red (top, or
// left half) and the right eye blue shows no blue, in the flat view and all round the 360° one.
void PanoramaPreviewTest::stereoMovieShowsOneEye() {
    QFETCH(bool, panorama);
    for (const auto stereo :
         {moviefile::StereoLayout::TopBottom, moviefile::StereoLayout::LeftRight}) {
        MovieScreen screen;
        screen.resize(320, 160);
        screen.setStereo(stereo);
        screen.setPanorama(panorama);
        QImage frame(512, 512, QImage::Format_RGB32);
        frame.fill(Qt::blue);
        const QRect leftEye = stereo == moviefile::StereoLayout::TopBottom ? QRect(0, 0, 512, 256)
                                                                           : QRect(0, 0, 256, 512);
        QPainter(&frame).fillRect(leftEye, Qt::red);
        for (const double yaw : {0.0, 90.0, 180.0, 270.0}) {
            screen.showFrame([frame](QImage&&) { return frame; });
            PanoramaView view = screen.view();
            view.yaw = yaw;
            screen.setView(view);
            const QImage picture = screen.picture();
            int red = 0, blue = 0;
            for (int y = 0; y < picture.height(); y += 4)
                for (int x = 0; x < picture.width(); x += 4) {
                    const QColor c = picture.pixelColor(x, y);
                    red += c.red() > 200 && c.blue() < 60;
                    blue += c.blue() > 100;
                }
            QVERIFY2(red > 0 && blue == 0,
                     qPrintable(QStringLiteral("layout %1, yaw %2: %3 red, %4 blue")
                                    .arg(int(stereo))
                                    .arg(yaw)
                                    .arg(red)
                                    .arg(blue)));
        }
    }
}

QTEST_MAIN(PanoramaPreviewTest)
#include "PanoramaPreviewTest.moc"
