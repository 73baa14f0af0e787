// Movie facts: what GStreamer's discoverer reads from real movies, the words the preview shows,
// and the information button that shows them without holding up the window.
#include "media/MovieFacts.h"
#include "../support/MissingTool.h"
#include "DialogAnswers.h"
#include "MovieFixtures.h"
#include "media/MovieFactsText.h"
#include "platform/Dialogs.h"
#include "preview/PreviewPlayer.h"

#include <QMediaPlayer>
#include <QTemporaryDir>
#include <QToolButton>
#include <QtTest>

using namespace veltrona;
using fixtures::Movie;
namespace seam = veltrona::test::dialog_answers;

// Every case makes its movies in m_dir, which QTemporaryDir deletes with its contents when the
// test object is destroyed.
class MovieFactsTest : public QObject {
    Q_OBJECT
private slots:
    // Runs once before every case and stops the run if the temporary folder could not be made.
    void initTestCase() { QVERIFY(m_dir.isValid()); }
    void readsMovies_data();
    void readsMovies();
    void wideMovieWarnsOfPhones();
    void informationButtonShowsFacts();

private:
    QTemporaryDir m_dir;
};

void MovieFactsTest::readsMovies_data() {
    QTest::addColumn<int>("kind"); // a Movie, or -1 for a file that is not a movie
    QTest::addColumn<QString>("fileName");
    QTest::addColumn<QStringList>("expected"); // lines of the shown text
    const QString flashPlays = QStringLiteral("Flash Player and AIR: plays.");
    // The expected lines are looked for as substrings of the text, so a row lists only the lines
    // it checks, e.g. the H.264 rows leave out frame size and duration.
    QTest::newRow("Sorenson Spark FLV") << int(Movie::SorensonFlv) << "spark.flv"
                                        << QStringList{"Container: FLV",
                                                       "Video: Sorenson Spark",
                                                       "Frame size: 160 x 96 pixels",
                                                       "Frame rate: 15 frames per second",
                                                       "Duration: 0:03",
                                                       "Sound: MPEG-1 Layer 3",
                                                       flashPlays,
                                                       "Flash emulator: plays."};
    QTest::newRow("H.264 FLV") << int(Movie::H264Flv) << "h264.flv"
                               << QStringList{"Container: FLV", "Video: H.264", "Sound: MPEG-4 AAC",
                                              flashPlays, "Flash emulator: plays."};
    QTest::newRow("F4V") << int(Movie::H264F4v) << "h264.f4v"
                         << QStringList{"Container: F4V", "Video: H.264", "Sound: MPEG-4 AAC",
                                        flashPlays,
                                        "Flash emulator: only with \"Include the Flash emulator "
                                        "in the page\" on"};
    // Kind -1 is a text file under a movie's name; kind -2 is a real movie cut short in
    // readsMovies.
    QTest::newRow("not a movie") << -1 << "notes.flv"
                                 << QStringList{"The facts of this movie cannot be read:",
                                                "notes.flv", "not a movie the program can read"};
    // Cut off after 700 bytes, before its first picture: told from its headers, not after
    // GStreamer's timeout.
    QTest::newRow("cut off") << -2 << "cut.flv"
                             << QStringList{"The facts of this movie cannot be read:", "cut.flv",
                                            "The movie is cut off or damaged"};
}

void MovieFactsTest::readsMovies() {
    QFETCH(int, kind);
    QFETCH(QString, fileName);
    QFETCH(QStringList, expected);
    QString reason;
    // For -2, Movie(std::max(kind, 0)) is Movie(0), the SorensonFlv movie, which is then cut to
    // 700 bytes.
    QString path =
        kind == -1 ? fixtures::MakeJunkMovie(m_dir.path(), fileName)
                   : fixtures::MakeMovie(Movie(std::max(kind, 0)), m_dir.path(), fileName, &reason);
    // An empty path means ffmpeg was missing or failed, and its reason goes to SKIP_UNLESS_CI;
    // MakeJunkMovie always returns its path, so the junk row never comes here.
    if (path.isEmpty())
        SKIP_UNLESS_CI(qPrintable(reason));
    if (kind == -2)
        QVERIFY(QFile::resize(path, 700));
    // A timeout of 60 seconds, as long as a slow machine may need: a damaged file is told
    // without waiting for it.
    const Outcome<MovieFacts> facts = ReadMovieFacts(path.toStdString(), 60);
    // Only real movies succeed; both negative kinds must fail with a non-empty reason, and their
    // text is still checked.
    QCOMPARE(facts.ok(), kind >= 0);
    if (kind < 0)
        QVERIFY(!facts.failure().reason().empty());
    const QString text = QString::fromStdString(MovieFactsText(facts, fileName.toStdString()));
    for (const QString& line : expected)
        QVERIFY2(text.contains(line), qPrintable(text));
}

// Width 4096 must give no warning and 5760 must, so 4096 is the widest movie shown without it.
void MovieFactsTest::wideMovieWarnsOfPhones() {
    MovieFacts facts;
    facts.container = "FLV";
    facts.flashVideo = true;
    for (int width : {4096, 5760}) {
        facts.width = width;
        const bool warns =
            MovieFactsText(facts, "wide.flv").find("phones may not show it") != std::string::npos;
        QCOMPARE(warns, width > 4096);
    }
}

void MovieFactsTest::informationButtonShowsFacts() {
    QString reason;
    const QString path =
        fixtures::MakeMovie(Movie::H264F4v, m_dir.path(), QStringLiteral("tour.f4v"), &reason);
    if (path.isEmpty())
        SKIP_UNLESS_CI(qPrintable(reason));
    // Clears any queued answers and recorded messages, then queues Ok for the message box the
    // facts button will open.
    seam::Clear();
    seam::PushMessageAnswer(platform::MessageAnswer::Ok);
    PreviewPlayer preview;
    preview.resize(448, 240);
    preview.show();
    preview.play(path);
    QTest::mouseClick(preview.factsButton(), Qt::LeftButton);
    // Read on another thread: the button waits, the window goes on.
    QVERIFY(!preview.factsButton()->isEnabled());
    // Waits up to 20 seconds for exactly one message, as the read finishes on its own time.
    QTRY_COMPARE_WITH_TIMEOUT(int(seam::ShownMessages().size()), 1, 20000);
    QCOMPARE(seam::ShownMessages()[0].caption, QStringLiteral("Movie facts"));
    QVERIFY(seam::ShownMessages()[0].text.contains(QStringLiteral("Container: F4V")));
    // Once the message has been shown, the button is enabled again.
    QVERIFY(preview.factsButton()->isEnabled());
}

QTEST_MAIN(MovieFactsTest)
#include "MovieFactsTest.moc"
