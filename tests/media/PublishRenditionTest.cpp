// Publishing with the Flash emulator on an F4V movie: the folder gets the FLV rendition in place
// of the copy, and config.xml names it. Camera and phone movies made with ffmpeg get a rendition
// the emulator plays, judged by ffprobe, and a warning for what it cannot keep.
#include "../gui/MovieFixtures.h"
#include "PublishOptions.h"
#include "ScratchFolder.h"
#include "SphericalMarking.h"
#include "disk/PublishFolder.h"
#include "disk/PublishMessages.h"

#include <QProcess>
#include <gtest/gtest.h>

using namespace veltrona;
using namespace veltrona::test;

namespace {

// Runs ffmpeg or ffprobe and gives its standard output; the test fails when it fails.
QString Tool(const QString& tool, const QStringList& args) {
    QProcess process;
    process.start(tool, args);
    const bool done = process.waitForFinished(120000) &&
                      process.exitStatus() == QProcess::NormalExit && process.exitCode() == 0;
    EXPECT_TRUE(done) << tool.toStdString() << " " << args.join(' ').toStdString() << ": "
                      << process.readAllStandardError().toStdString();
    return QString::fromUtf8(process.readAllStandardOutput()).trimmed();
}

// ffprobe's words for a stream of the movie ("v:0", "a:0"): fields joined by commas.
QString Probe(const QString& movie, const char* stream, const char* fields) {
    return Tool("ffprobe", {"-v", "error", "-select_streams", stream, "-show_entries",
                            QStringLiteral("stream=") + fields, "-of", "csv=p=0", movie});
}

} // namespace

// With the emulator, an F4V is written as an FLV rendition that config.xml names, pictures an
// FLV cannot carry encoded anew as H.264; a movie whose rendition fails leaves no file behind and
// the reason. Without it the F4V is copied as always.
TEST(PublishFolder, F4vBecomesAnFlvForTheEmulator) {
    ScratchFolder scratch;
    QString reason;
    const QString f4v =
        fixtures::MakeMovie(fixtures::Movie::H264F4v, scratch.path(), "tour.f4v", &reason);
    const QString mpeg4 =
        fixtures::MakeMovie(fixtures::Movie::Mpeg4F4v, scratch.path(), "old.f4v", &reason);
    ASSERT_FALSE(f4v.isEmpty() || mpeg4.isEmpty()) << reason.toStdString();
    // MP3 at 8 kHz, which Flash players do not play from an FLV.
    const QString low = scratch.path() + "/low.f4v";
    Tool("ffmpeg", {"-v",       "error",
                    "-f",       "lavfi",
                    "-i",       "testsrc=size=160x96:rate=25:duration=1",
                    "-f",       "lavfi",
                    "-i",       "sine=sample_rate=8000:duration=1",
                    "-c:v",     "libx264",
                    "-pix_fmt", "yuv420p",
                    "-c:a",     "libmp3lame",
                    "-strict",  "-1",
                    "-f",       "mp4",
                    low});
    const QString program = scratch.make("program/ruffle");
    scratch.write("program/ruffle/ruffle.js", "js");

    OptionSet o = Options(1, 4);
    o.includeEmulator = true;
    const QString site = scratch.make("site");
    ASSERT_TRUE(
        WritePublishFolder(o, Values(o, f4v, site + "/index.html"), {}, program).succeeded());
    EXPECT_EQ(Entries(site),
              (QStringList{"config.xml", "index.html", "orbview.swf", "ruffle", "tour.flv"}));
    EXPECT_EQ(Read(site + "/tour.flv").left(3), "FLV");
    EXPECT_TRUE(Read(site + "/config.xml").contains("<movie>tour.flv</movie>"));

    const QString encoded = scratch.make("encoded");
    const PublishResult converted =
        WritePublishFolder(o, Values(o, mpeg4, encoded + "/index.html"), {}, program);
    ASSERT_TRUE(converted.succeeded()) << PublishResultText(converted).toStdString();
    EXPECT_EQ(Probe(encoded + "/old.flv", "v:0", "codec_name").toStdString(), "h264");

    const QString bad = scratch.make("bad");
    const PublishResult failed =
        WritePublishFolder(o, Values(o, low, bad + "/index.html"), {}, program);
    ASSERT_FALSE(failed.succeeded());
    EXPECT_EQ(platform::FailurePath(failed.done.failure()), bad + "/low.flv");
    const QString why = platform::FailureReason(failed.done.failure());
    EXPECT_TRUE(why.contains("8 kHz")) << why.toStdString();
    EXPECT_EQ(Entries(bad), QStringList{}); // all or nothing: no file, no temporary left

    o.includeEmulator = false;
    const QString plain = scratch.make("plain");
    ASSERT_TRUE(
        WritePublishFolder(o, Values(o, f4v, plain + "/index.html"), {}, program).succeeded());
    EXPECT_EQ(Entries(plain), (QStringList{"config.xml", "index.html", "orbview.swf", "tour.f4v"}));
    EXPECT_EQ(Read(plain + "/tour.f4v"), Read(f4v));
}

// Movies of cameras and phones, published with the emulator: each rendition is an FLV the
// emulator plays (ffprobe judges its picture and sound), and what it cannot keep of the movie is
// named in a warning while the publish goes on.
TEST(PublishFolder, EmulatorRenditionsOfCameraAndPhoneMovies) {
    struct Row {
        const char* what;
        QStringList ffmpeg;   // the inputs and codecs: the movie is written after them
        QStringList retagged; // when given, the movie is copied once more with these options
        Marking marking;      // a 360° camera's marking of the stereo layout
        const char* stereo;
        const char* video;   // ffprobe: codec, profile, width, height, pixel format
        const char* audio;   // ffprobe: codec ("" without sound)
        const char* warning; // words of the warning ("" for none)
    };
    const QStringList picture = {"-f", "lavfi", "-i", "testsrc=size=320x160:rate=25:duration=1"};
    const QStringList tone = {"-f", "lavfi", "-i", "sine=frequency=440:duration=1"};
    // Two eyes of 320 x 160, red and blue, one above the other or side by side.
    const auto eyes = [](const char* stack) {
        return QStringList{"-f", "lavfi", "-i",
                           QStringLiteral("color=c=red:s=320x160:r=25:d=1[a];"
                                          "color=c=blue:s=320x160:r=25:d=1[b];[a][b]%1")
                               .arg(stack)};
    };
    const QStringList h264 = {"-c:v", "libx264", "-preset", "veryfast", "-pix_fmt", "yuv420p"};
    const QStringList h265 = {"-c:v",   "libx265", "-preset",      "ultrafast",
                              "-tag:v", "hvc1",    "-x265-params", "log-level=error"};
    const QStringList aac = {"-c:a", "aac"};
    const Row rows[] = {
        {"phone movie turned a quarter",
         picture + tone + h264 + aac,
         {"-metadata:s:v:0", "rotate=90"},
         Marking::None,
         "",
         "h264,High,320,160,yuv420p",
         "aac",
         "° clockwise (a rotation in its index)"},
        // MP3 in an MP4 on the way through GStreamer: carried over as it is.
        {"High 10 with MP3 sound",
         picture + tone +
             QStringList{"-c:v", "libx264", "-pix_fmt", "yuv420p10le", "-c:a", "libmp3lame"},
         {},
         Marking::None,
         "",
         "h264,High,320,160,yuv420p",
         "mp3",
         ""},
        {"two MP3 sound tracks",
         picture + tone + tone +
             QStringList{"-map", "0", "-map", "1", "-map", "2", "-c:a", "libmp3lame"} + h264,
         {},
         Marking::None,
         "",
         "h264,High,320,160,yuv420p",
         "mp3",
         ""},
        // Of a stereo movie the rendition carries the eye the viewers show.
        {"top-bottom stereo marked by boxes",
         eyes("vstack") + tone + h264 + aac,
         {},
         Marking::Boxes,
         "top-bottom",
         "h264,High,320,160,yuv420p",
         "aac",
         ""},
        {"left-right stereo marked by XMP",
         eyes("hstack") + h264,
         {},
         Marking::Xmp,
         "left-right",
         "h264,High,320,160,yuv420p",
         "",
         ""},
        // Pictures an FLV cannot carry are encoded anew, no larger than the emulator decodes.
        {"H.265",
         picture + tone + h265 + aac,
         {},
         Marking::None,
         "",
         "h264,High,320,160,yuv420p",
         "aac",
         ""},
        {"H.265 larger than 4096 x 2048",
         QStringList{"-f", "lavfi", "-i", "testsrc=size=4608x2304:rate=5:duration=0.4"} + h265,
         {},
         Marking::None,
         "",
         "h264,High,4096,2048,yuv420p",
         "",
         ""},
        {"movie as it is stored",
         picture + tone + h264 + aac,
         {},
         Marking::None,
         "",
         "h264,High,320,160,yuv420p",
         "aac",
         ""},
    };
    ScratchFolder scratch;
    const QString program = scratch.make("program/ruffle");
    scratch.write("program/ruffle/ruffle.js", "js");
    OptionSet o = Options(1, 4);
    o.includeEmulator = true;
    int index = 0;
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        const QString name = QStringLiteral("movie%1").arg(++index);
        QString movie = scratch.path() + "/" + name + ".mp4";
        Tool("ffmpeg", QStringList{"-v", "error", "-y"} + row.ffmpeg + QStringList{movie});
        if (!row.retagged.isEmpty()) {
            const QString retagged = scratch.path() + "/" + name + "-retagged.mp4";
            Tool("ffmpeg",
                 QStringList{"-v", "error", "-y", "-i", movie, "-map", "0", "-c", "copy"} +
                     row.retagged + QStringList{retagged});
            movie = retagged;
        }
        if (row.marking != Marking::None) {
            const QByteArray made = Read(movie);
            scratch.write(movie.mid(scratch.path().size() + 1),
                          QByteArray::fromStdString(Mark(made.toStdString(), row.marking,
                                                         "equirectangular", row.stereo)));
        }
        const QString site = scratch.make("site" + QString::number(index));
        const PublishResult result =
            WritePublishFolder(o, Values(o, movie, site + "/index.html"), {}, program);
        ASSERT_TRUE(result.succeeded()) << PublishResultText(result).toStdString();
        const QString flv = site + "/" + QFileInfo(movie).completeBaseName() + ".flv";
        EXPECT_EQ(Probe(flv, "v:0", "codec_name,profile,width,height,pix_fmt").toStdString(),
                  row.video);
        EXPECT_EQ(Probe(flv, "a:0", "codec_name").toStdString(), row.audio);
        const QString warnings = PublishWarningsText(result);
        if (*row.warning) {
            EXPECT_TRUE(warnings.startsWith("Warning: ") && warnings.contains(row.warning))
                << warnings.toStdString();
        } else {
            EXPECT_EQ(warnings.toStdString(), "");
        }
    }
}
