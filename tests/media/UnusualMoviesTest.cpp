// Movies as users' tools make them, made here with ffmpeg: streams that start seconds apart and
// pictures seconds apart are converted to the end (never a conversion that waits for ever).
// ffprobe counts the pictures of what is written. Each run is bounded by the test's time limit.
#include "ScratchFolder.h"
#include "media/MovieConversion.h"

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
        // A slide show: no B-frames (with them every picture would be decoded 3 s before it
        // is shown, which GStreamer's FLV reader takes for a break in the times).
        {"FLV, one still picture every 3 s",
         MakeMovie(in + "/still.flv",
                   QStringList{"-f", "lavfi", "-i", "testsrc=size=160x96:rate=1/3:duration=9", "-f",
                               "lavfi", "-i", "sine=duration=9", "-bf", "0"} +
                       H264Aac),
         media::MovieContainer::Mp4},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QString target =
            scratch.path() + (c.target == media::MovieContainer::Mp4 ? "/out.mp4" : "/out.flv");
        const std::string reason = media::ConvertMovie(
            {c.movie.toStdString(), target.toStdString(), c.target, media::VideoHandling::Copy},
            {});
        ASSERT_EQ(reason, "");
        EXPECT_EQ(Pictures(target), Pictures(c.movie));
        QFile::remove(target);
    }
}

} // namespace
