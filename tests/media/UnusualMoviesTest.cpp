// Movies as users' tools make them, made here with ffmpeg: streams that start seconds apart and
// pictures seconds apart are converted to the end (never a conversion that waits for ever), and
// files that hold no movie are refused in plain words, with and without the emulator. ffprobe
// counts the pictures of what is written. Each run is bounded by the test's time limit.
#include "PublishOptions.h"
#include "ScratchFolder.h"
#include "disk/PublishFolder.h"
#include "disk/PublishMessages.h"
#include "media/MovieConversion.h"
#include "platform/StagedFile.h"

#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <gtest/gtest.h>

using namespace veltrona;
using namespace veltrona::test;

namespace {

// Runs a tool and gives its standard output; the test fails when it fails.
QString Run(const QString& tool, const QStringList& args) {
    const QString program = QStandardPaths::findExecutable(tool);
    EXPECT_FALSE(program.isEmpty()) << tool.toStdString() << " is needed for this test";
    QProcess process;
    process.start(program, args);
    const bool done = process.waitForFinished(120000) && process.exitCode() == 0;
    EXPECT_TRUE(done) << tool.toStdString() << " " << args.join(' ').toStdString() << ": "
                      << process.readAllStandardError().toStdString();
    return QString::fromUtf8(process.readAllStandardOutput()).trimmed();
}

QString MakeMovie(const QString& file, const QStringList& how) {
    Run("ffmpeg", QStringList{"-v", "error", "-y"} + how + QStringList{file});
    return file;
}

// The pictures of a movie, as ffprobe counts its video packets.
int Pictures(const QString& file) {
    return Run("ffprobe", {"-v", "error", "-select_streams", "v:0", "-count_packets",
                           "-show_entries", "stream=nb_read_packets", "-of", "csv=p=0", file})
        .toInt();
}

const QStringList Picture = {"-f", "lavfi", "-i", "testsrc=size=160x96:rate=25:duration=5"};
const QStringList H264Aac = {"-c:v", "libx264", "-pix_fmt", "yuv420p", "-c:a", "aac"};
// Sound of two seconds that starts three seconds after the picture.
QStringList LateSound(const char* frequency) {
    return {"-itsoffset", "3",  "-f",
            "lavfi",      "-i", QStringLiteral("sine=frequency=%1:duration=2").arg(frequency)};
}

TEST(UnusualMoviesTest, StreamsSecondsApartAreConvertedToTheEnd) {
    ScratchFolder scratch;
    const QString in = scratch.make("in");
    struct Case {
        const char* name;
        QString movie;
        media::MovieContainer target;
    };
    const QStringList slides = {"-f", "lavfi", "-i", "testsrc=size=160x96:rate=1/3:duration=30",
                                "-f", "lavfi", "-i", "sine=duration=30"};
    const Case cases[] = {
        {"FLV, sound 3 s after the picture",
         MakeMovie(in + "/late.flv", Picture + LateSound("440") +
                                         QStringList{"-map", "0:v", "-map", "1:a"} + H264Aac),
         media::MovieContainer::Mp4},
        {"MP4 of two sound tracks, both 3 s late",
         MakeMovie(in + "/two.mp4", Picture + LateSound("440") + LateSound("880") +
                                        QStringList{"-map", "0:v", "-map", "1:a", "-map", "2:a"} +
                                        H264Aac),
         media::MovieContainer::Flv},
        // Slide shows: with B-frames every picture is decoded seconds before it is shown, which
        // GStreamer's FLV reader takes for a break in the times; an H.264 FLV is read by our
        // own MP4 layout instead, also when its pictures are encoded anew (High 10). ffmpeg
        // writes such an FLV with sound only by a copy of an MP4.
        {"FLV, one still picture every 3 s, B-frames",
         MakeMovie(in + "/still-b.flv",
                   {"-i", MakeMovie(in + "/still-b.mp4", slides + H264Aac), "-c", "copy"}),
         media::MovieContainer::Mp4},
        {"FLV, one High 10 still picture every 3 s, B-frames",
         MakeMovie(
             in + "/still-10.flv",
             {"-i",
              MakeMovie(in + "/still-10.mp4", slides + QStringList{"-c:v", "libx264", "-pix_fmt",
                                                                   "yuv420p10le", "-c:a", "aac"}),
              "-c", "copy"}),
         media::MovieContainer::Mp4},
        {"FLV, one still picture every 3 s",
         MakeMovie(in + "/still.flv",
                   QStringList{"-f", "lavfi", "-i", "testsrc=size=160x96:rate=1/3:duration=30",
                               "-f", "lavfi", "-i", "sine=duration=9", "-bf", "0"} +
                       H264Aac),
         media::MovieContainer::Mp4},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QString target =
            scratch.path() + (c.target == media::MovieContainer::Mp4 ? "/out.mp4" : "/out.flv");
        // Written as the publish and viewswitch write it: into an unnamed file of the folder.
        platform::StagedFile staged(target.toStdString());
        const Done done = media::ConvertMovie(
            {c.movie.toStdString(), staged.samePath(), c.target, media::VideoHandling::Copy}, {});
        ASSERT_TRUE(done) << done.failure().reason();
        ASSERT_TRUE(staged.commit());
        EXPECT_EQ(Pictures(target), Pictures(c.movie));
        QFile::remove(target);
    }
}

TEST(UnusualMoviesTest, FilesThatHoldNoMovieAreRefusedInPlainWords) {
    ScratchFolder scratch;
    const QString in = scratch.make("in");
    const QString whole = MakeMovie(in + "/whole.mp4", Picture + QStringList{"-c:v", "libx264"});
    const QByteArray bytes = [&] {
        QFile f(whole);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }();
    ASSERT_FALSE(bytes.isEmpty());
    const auto write = [&](const char* name, const QByteArray& content) {
        QFile f(in + "/" + name);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly) && f.write(content) == content.size());
        return f.fileName();
    };
    const QString flv = MakeMovie(in + "/whole.flv", Picture + QStringList{"-c:v", "flv1"});
    const QByteArray flvBytes = [&] {
        QFile f(flv);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }();
    struct Case {
        QString movie;
        const char* words;
    };
    const Case cases[] = {
        {write("empty.f4v", {}), "neither an FLV nor an"},
        {write("seven.f4v", QByteArray("\0\0\0\x10"
                                       "fty",
                                       7)),
         "neither an FLV nor an"},
        {write("text.f4v", "this is not a movie, only words in a file"), "neither an FLV nor an"},
        // ffmpeg writes the index last: cut before it.
        {write("cut.mp4", bytes.left(bytes.size() - 200)), "before its index"},
        {write("sixteen.f4v", bytes.left(16)), "before its index"},
        {write("cut.flv", flvBytes.left(40)), "cut off or damaged"},
        {write("half.flv", flvBytes.left(flvBytes.size() / 2)), "cut off or damaged"},
    };
    const QString program = scratch.make("program/ruffle");
    OptionSet o = Options(1, 4);
    o.includeEmulator = true;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.movie.toStdString());
        // The conversions of viewswitch and of the emulator's rendition.
        for (const auto target : {media::MovieContainer::Mp4, media::MovieContainer::Flv}) {
            const Done done =
                media::ConvertMovie({c.movie.toStdString(), (scratch.path() + "/out").toStdString(),
                                     target, media::VideoHandling::Copy},
                                    {});
            ASSERT_FALSE(done);
            EXPECT_NE(done.failure().reason().find(c.words), std::string::npos)
                << done.failure().reason();
        }
        // A publish with the emulator writes nothing.
        const QString site = scratch.make("site");
        const PublishResult result =
            WritePublishFolder(o, Values(o, c.movie, site + "/index.html"), {}, program);
        ASSERT_FALSE(result.succeeded());
        EXPECT_NE(result.done.failure().reason().find(c.words), std::string::npos)
            << result.done.failure().reason();
        EXPECT_EQ(Entries(site), QStringList{});
        EXPECT_FALSE(PublishResultText(result).contains(".."))
            << PublishResultText(result).toStdString();
    }
}

} // namespace
