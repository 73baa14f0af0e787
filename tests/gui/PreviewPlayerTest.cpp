// The preview player: the movie formats it must play, its control bar, its error text and its
// safe end.
#include "preview/PreviewPlayer.h"
#include "../support/MissingTool.h"
#include "MovieFixtures.h"

#include "preview/MovieScreen.h"
#include <QAudioOutput>
#include <QLabel>
#include <QMediaPlayer>
#include <QSlider>
#include <QTemporaryDir>
#include <QThread>
#include <QToolButton>
#include <QVideoFrame>
#include <QVideoSink>
#include <QtTest>
#include <memory>

using namespace veltrona;
using fixtures::Movie;

Q_DECLARE_METATYPE(fixtures::Movie)

class PreviewPlayerTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup() { m_preview.reset(); }

    void playsMovie_data();
    void playsMovie();
    void controlBarDrivesPlayer();
    void unplayableFileShowsError_data();
    void unplayableFileShowsError();
    void pictureLessMovieReplacesPicture_data();
    void pictureLessMovieReplacesPicture();
    void endsSafelyWhilePlaying();
    void sharpOnAScaledScreen();
    void slowScreenDoesNotStopMovie();

private:
    QString movie(Movie kind);
    void playUntilPlaying(const QString& path);

    QTemporaryDir m_dir;
    QHash<int, QString> m_movies;
    QString m_reason;
    std::unique_ptr<PreviewPlayer> m_preview;
};

void PreviewPlayerTest::initTestCase() {
    QVERIFY(m_dir.isValid());
    const std::pair<Movie, const char*> movies[] = {{Movie::SorensonFlv, "flv1.flv"},
                                                    {Movie::H264Flv, "h264.flv"},
                                                    {Movie::H264F4v, "h264.f4v"}};
    for (const auto& [kind, name] : movies) {
        const QString path =
            fixtures::MakeMovie(kind, m_dir.path(), QString::fromLatin1(name), &m_reason);
        if (!path.isEmpty())
            m_movies.insert(int(kind), path);
    }
}

void PreviewPlayerTest::init() {
    m_preview = std::make_unique<PreviewPlayer>();
    m_preview->resize(448, 240);
    m_preview->show();
}

QString PreviewPlayerTest::movie(Movie kind) {
    return m_movies.value(int(kind));
}

void PreviewPlayerTest::playUntilPlaying(const QString& path) {
    m_preview->play(path);
    QTRY_COMPARE_WITH_TIMEOUT(m_preview->mediaPlayer()->playbackState(), QMediaPlayer::PlayingState,
                              10000);
}

void PreviewPlayerTest::playsMovie_data() {
    QTest::addColumn<Movie>("kind");
    QTest::newRow("FLV, Sorenson Spark + MP3") << Movie::SorensonFlv;
    QTest::newRow("FLV, H.264 + AAC") << Movie::H264Flv;
    QTest::newRow("F4V, H.264 + AAC") << Movie::H264F4v;
}

// The movie plays with its duration known, its pictures reach the screen, and it stops.
void PreviewPlayerTest::playsMovie() {
    QFETCH(Movie, kind);
    const QString path = movie(kind);
    if (path.isEmpty())
        SKIP_UNLESS_CI(qPrintable(m_reason));

    QImage lastPicture;
    int frames = 0;
    // The sink's frames come from another thread, so the calls are queued: the ones still
    // waiting go with this receiver at the end of the test.
    QObject receiver;
    connect(m_preview->videoSink(), &QVideoSink::videoFrameChanged, &receiver,
            [&](const QVideoFrame& frame) {
                if (!frame.isValid())
                    return;
                ++frames;
                lastPicture = frame.toImage();
            });

    playUntilPlaying(path);
    QMediaPlayer* player = m_preview->mediaPlayer();
    QTRY_VERIFY_WITH_TIMEOUT(player->duration() > 0, 10000);
    QVERIFY2(qAbs(player->duration() - fixtures::MovieMs) < 500,
             qPrintable(QString::number(player->duration())));
    QTRY_VERIFY_WITH_TIMEOUT(frames >= 3, 10000);
    QCOMPARE(lastPicture.size(), QSize(fixtures::MovieWidth, fixtures::MovieHeight));
    // The test pattern is colourful: most of the picture is far from black.
    int lit = 0;
    for (int y = 0; y < lastPicture.height(); y += 4)
        for (int x = 0; x < lastPicture.width(); x += 4)
            lit += qGray(lastPicture.pixel(x, y)) > 48;
    QVERIFY2(lit > (lastPicture.width() / 4) * (lastPicture.height() / 4) / 2,
             qPrintable(QString::number(lit)));
    QVERIFY(m_preview->errorText().isEmpty());

    m_preview->stop();
    QTRY_COMPARE_WITH_TIMEOUT(player->playbackState(), QMediaPlayer::StoppedState, 5000);
    QCOMPARE(player->source().toLocalFile(), path); // the movie stays loaded
}

void PreviewPlayerTest::controlBarDrivesPlayer() {
    const QString path = movie(Movie::H264Flv);
    if (path.isEmpty())
        SKIP_UNLESS_CI(qPrintable(m_reason));
    playUntilPlaying(path);
    QMediaPlayer* player = m_preview->mediaPlayer();

    QTRY_VERIFY_WITH_TIMEOUT(player->duration() > 0, 10000);
    QCOMPARE(m_preview->positionSlider()->maximum(), int(player->duration()));
    QTRY_VERIFY_WITH_TIMEOUT(m_preview->positionSlider()->value() > 0, 10000);

    QTest::mouseClick(m_preview->playPauseButton(), Qt::LeftButton);
    QTRY_COMPARE_WITH_TIMEOUT(player->playbackState(), QMediaPlayer::PausedState, 5000);
    QTest::mouseClick(m_preview->playPauseButton(), Qt::LeftButton);
    QTRY_COMPARE_WITH_TIMEOUT(player->playbackState(), QMediaPlayer::PlayingState, 5000);

    m_preview->volumeSlider()->setValue(30);
    QCOMPARE(qRound(m_preview->audioOutput()->volume() * 100), 30);

    // Moving the slider to its end moves the movie to its end.
    m_preview->positionSlider()->triggerAction(QAbstractSlider::SliderToMaximum);
    QTRY_COMPARE_WITH_TIMEOUT(player->mediaStatus(), QMediaPlayer::EndOfMedia, 10000);
    const qint64 seconds = player->duration() / 1000;
    QCOMPARE(
        m_preview->timeLabel()->text(),
        QStringLiteral("%1:%2 / %1:%2").arg(seconds / 60).arg(seconds % 60, 2, 10, QChar('0')));
}

void PreviewPlayerTest::unplayableFileShowsError_data() {
    QTest::addColumn<QString>("fileName");
    QTest::addColumn<bool>("exists");
    QTest::addColumn<QString>("cause");
    QTest::newRow("text with a movie's name")
        << QStringLiteral("notes.flv") << true << "This file is not a movie the preview can play.";
    QTest::newRow("missing file") << QStringLiteral("gone.f4v") << false
                                  << "The file does not exist.";
}

// The preview shows why the movie does not play; a playable movie afterwards shows pictures again.
void PreviewPlayerTest::unplayableFileShowsError() {
    QFETCH(QString, fileName);
    QFETCH(bool, exists);
    const QString path =
        exists ? fixtures::MakeJunkMovie(m_dir.path(), fileName) : m_dir.filePath(fileName);

    m_preview->play(path);
    QTRY_VERIFY_WITH_TIMEOUT(!m_preview->errorText().isEmpty(), 10000);
    QVERIFY(m_preview->errorText().contains(fileName));
    // Plain words first; GStreamer's own text may follow them.
    QTEST(m_preview->errorText()
              .section(QStringLiteral("\n\n"), 1)
              .section(QStringLiteral(" Details: "), 0, 0),
          "cause");
    auto* error = m_preview->findChild<QLabel*>(QStringLiteral("previewError"));
    QVERIFY(error && error->isVisible());
    QVERIFY(!m_preview->movieScreen()->isVisible());
    // The bar offers Play, not Pause, for a movie that does not play.
    QTRY_COMPARE_WITH_TIMEOUT(m_preview->mediaPlayer()->playbackState(), QMediaPlayer::StoppedState,
                              5000);

    const QString good = movie(Movie::H264F4v);
    if (good.isEmpty())
        return;
    playUntilPlaying(good);
    QVERIFY(m_preview->errorText().isEmpty());
    QVERIFY(m_preview->movieScreen()->isVisible());
}

void PreviewPlayerTest::pictureLessMovieReplacesPicture_data() {
    QTest::addColumn<QString>("fileName");
    QTest::addColumn<int>("keptBytes"); // of the playable movie; 0: a movie of sound only
    QTest::addColumn<QString>("told");  // in the picture's place; empty: the sound plays
    QTest::newRow("sound only") << QStringLiteral("sound.flv") << 0 << QString();
    QTest::newRow("FLV header only")
        << QStringLiteral("header.flv") << 13 << "The file holds no movie";
    QTest::newRow("cut off after its first tags")
        << QStringLiteral("cut.flv") << 700 << "The movie is cut off or damaged";
}

// A movie without a picture, loaded while another plays, shows no picture of the movie before,
// and the bar tells the new movie's time and state.
void PreviewPlayerTest::pictureLessMovieReplacesPicture() {
    QFETCH(QString, fileName);
    QFETCH(int, keptBytes);
    QFETCH(QString, told);
    const QString before = movie(Movie::H264Flv);
    if (before.isEmpty())
        SKIP_UNLESS_CI(qPrintable(m_reason));
    QString path;
    if (keptBytes == 0) {
        path = fixtures::MakeMovie(Movie::SoundOnlyFlv, m_dir.path(), fileName, &m_reason);
        if (path.isEmpty())
            SKIP_UNLESS_CI(qPrintable(m_reason));
    } else {
        QFile whole(before);
        QVERIFY(whole.open(QIODevice::ReadOnly));
        QFile part(path = m_dir.filePath(fileName));
        QVERIFY(part.open(QIODevice::WriteOnly));
        part.write(whole.read(keptBytes));
    }
    const auto lit = [this] {
        const QImage picture = m_preview->movieScreen()->picture();
        int count = 0;
        for (int y = 0; y < picture.height(); y += 4)
            for (int x = 0; x < picture.width(); x += 4)
                count += qGray(picture.pixel(x, y)) > 48;
        return count;
    };
    playUntilPlaying(before);
    QTRY_VERIFY_WITH_TIMEOUT(m_preview->mediaPlayer()->position() >= 1000, 10000);
    QVERIFY(lit() > 0);

    m_preview->play(path);
    QMediaPlayer* player = m_preview->mediaPlayer();
    // A movie that holds only its header stays loading: give each its time to settle.
    QTest::qWait(1500);
    QVERIFY(!m_preview->movieScreen()->isVisible() || lit() == 0);
    const auto clock = [](qint64 ms) {
        return QStringLiteral("%1:%2").arg(ms / 60000).arg(ms / 1000 % 60, 2, 10, QChar('0'));
    };
    QTRY_COMPARE(m_preview->timeLabel()->text(),
                 clock(player->position()) + QStringLiteral(" / ") + clock(player->duration()));
    QVERIFY(m_preview->playPauseButton()->toolTip().startsWith(
        player->playbackState() == QMediaPlayer::PlayingState ? QStringLiteral("Pause")
                                                              : QStringLiteral("Play")));
    QVERIFY(!m_preview->timeLabel()->text().startsWith(QStringLiteral("0:01")) ||
            player->position() >= 1000);
    // A file with nothing to play says so at once; the bar offers Play.
    QCOMPARE(m_preview->errorText().contains(told), true);
    if (!told.isEmpty())
        QVERIFY(m_preview->playPauseButton()->toolTip().startsWith(QStringLiteral("Play")));
}

// On a screen scaled by 2 (run by ctest as preview_hidpi_test, with QT_SCALE_FACTOR=2) the movie
// is drawn at the screen's pixels, not at the window's and then enlarged: what reaches the
// screen is the picture pixel for pixel, in both modes.
void PreviewPlayerTest::sharpOnAScaledScreen() {
    MovieScreen* screen = m_preview->movieScreen();
    if (screen->devicePixelRatioF() < 2)
        QSKIP("runs on a screen scaled by 2: QT_SCALE_FACTOR=2");
    const QString path = movie(Movie::H264Flv);
    if (path.isEmpty())
        SKIP_UNLESS_CI(qPrintable(m_reason));
    playUntilPlaying(path);
    QTRY_VERIFY_WITH_TIMEOUT(m_preview->mediaPlayer()->position() > 500, 10000);
    m_preview->stop(); // a still picture
    QTRY_COMPARE_WITH_TIMEOUT(m_preview->mediaPlayer()->playbackState(), QMediaPlayer::StoppedState,
                              5000);
    for (bool panorama : {false, true}) {
        m_preview->setPanorama(panorama);
        const QImage picture = screen->picture();
        QCOMPARE(picture.size(), screen->size() * 2);
        const QImage shown =
            screen->grab().toImage().convertToFormat(QImage::Format_RGB32).copy(picture.rect());
        QCOMPARE(shown.size(), picture.size());
        int differing = 0;
        for (int y = 0; y < picture.height(); ++y)
            for (int x = 0; x < picture.width(); ++x)
                differing += shown.pixel(x, y) != picture.pixel(x, y);
        QVERIFY2(differing < picture.width() * picture.height() / 100,
                 qPrintable(QString::number(differing)));
    }
}

// Ending the player in the middle of a movie, again and again, must not bring the program down.
void PreviewPlayerTest::endsSafelyWhilePlaying() {
    const QString path = movie(Movie::SorensonFlv);
    if (path.isEmpty())
        SKIP_UNLESS_CI(qPrintable(m_reason));
    for (int round = 0; round < 6; ++round) {
        playUntilPlaying(path);
        QTRY_VERIFY_WITH_TIMEOUT(m_preview->mediaPlayer()->position() > 0, 10000);
        m_preview.reset();
        init();
    }
}

// A GUI that is slow when frames of an HD movie arrive (a slow picture, a busy machine) may drop
// frames, but the movie plays on to its end.
void PreviewPlayerTest::slowScreenDoesNotStopMovie() {
    QString reason;
    const QString path =
        fixtures::MakeColourMovie(Movie::H264Flv, qRgb(0, 0, 255), QSize(1920, 960), m_dir.path(),
                                  QStringLiteral("hd.flv"), &reason);
    if (path.isEmpty())
        SKIP_UNLESS_CI(qPrintable(reason));
    m_preview->setPanorama(true);
    int slowFrames = 0;
    QObject receiver;
    connect(m_preview->videoSink(), &QVideoSink::videoFrameChanged, &receiver,
            [&slowFrames](const QVideoFrame& frame) {
                if (frame.isValid() && slowFrames < 3) {
                    ++slowFrames;
                    QThread::msleep(400);
                }
            });
    m_preview->play(path);
    QMediaPlayer* player = m_preview->mediaPlayer();
    QTRY_VERIFY_WITH_TIMEOUT(player->mediaStatus() == QMediaPlayer::EndOfMedia ||
                                 !m_preview->errorText().isEmpty(),
                             15000);
    QCOMPARE(m_preview->errorText(), QString());
    QVERIFY(slowFrames > 0);
}

QTEST_MAIN(PreviewPlayerTest)
#include "PreviewPlayerTest.moc"
