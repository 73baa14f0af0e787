// Movies as 360° cameras and their programs write them, made at test time with ffmpeg and
// marked here with the spherical boxes ffmpeg cannot write into an MP4: their facts, the
// refusal of a cube map, and viewswitch's HTML5 movie checked with ffprobe (H.264 High, 8-bit
// 4:2:0, at most 4096 x 2048, one eye of a stereo movie).
#include "../support/SphericalMarking.h"
#include "disk/PublishFolder.h"
#include "disk/PublishMessages.h"
#include "moviefile/IsoBoxes.h"
#include "options/OptionSet.h"
#include "publish/PublishValues.h"
#include "viewswitch/Html5Site.h"
#include "viewswitch/SiteSurvey.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <functional>
#include <gtest/gtest.h>

using namespace veltrona;
using namespace veltrona::html5;
using namespace veltrona::test;

namespace {

QString RunTool(const QString& program, const QStringList& arguments,
                QByteArray* output = nullptr) {
    QProcess p;
    p.start(program, arguments);
    if (!p.waitForFinished(300000) || p.exitCode() != 0)
        return program + ": " + QString::fromLocal8Bit(p.readAllStandardError());
    if (output)
        *output = p.readAllStandardOutput();
    return {};
}

// ffprobe's word for a field of the first video stream.
QString Probe(const QString& movie, const char* field) {
    QByteArray out;
    RunTool(QStringLiteral("ffprobe"),
            {"-v", "error", "-select_streams", "v:0", "-show_entries",
             QStringLiteral("stream=") + field, "-of", "default=nw=1:nk=1", movie},
            &out);
    return QString::fromLatin1(out).trimmed();
}

// The average colour of the movie's first picture, as "r,g,b" in 0..255.
std::array<int, 3> MeanColour(const QString& movie) {
    QByteArray rgb;
    RunTool(QStringLiteral("ffmpeg"),
            {"-v", "error", "-i", movie, "-frames:v", "1", "-vf", "scale=1:1:flags=area", "-f",
             "rawvideo", "-pix_fmt", "rgb24", "-"},
            &rgb);
    if (rgb.size() != 3)
        return {-1, -1, -1};
    return {uchar(rgb[0]), uchar(rgb[1]), uchar(rgb[2])};
}

struct CameraMovie {
    const char* name;
    const char* codec; // libx264 or libx265
    const char* pixelFormat;
    int width, height;
    Marking marking;
    const char* projection;
    const char* stereo;
    // expected
    MovieForm form; // Unusable: refused. (ffmpeg writes the index last: an H.264 that
                    // plays everywhere is repackaged with it in front.)
    int webWidth, webHeight;
    const char* pageStereo; // data-stereo of the HTML5 page, "" for none
};

class CameraMovieTest : public ::testing::Test {
protected:
    // Makes the movie: red above blue (the two eyes of a top-bottom movie differ), one second
    // at a few frames (the 5.7K one two frames), silent, its index last.
    QString Make(const CameraMovie& m) {
        const QString raw = dir.filePath(QStringLiteral("raw-") + m.name);
        const QString half = QStringLiteral("%1x%2").arg(m.width).arg(m.height / 2);
        const bool big = m.width > 4096;
        const QString graph =
            QStringLiteral(
                "color=c=red:s=%1:r=5:d=%2[a];color=c=blue:s=%1:r=5:d=%2[b];[a][b]vstack")
                .arg(half, big ? QStringLiteral("0.4") : QStringLiteral("1"));
        QStringList args = {"-v",        "error",    "-y",         "-f",    "lavfi",
                            "-i",        graph,      "-c:v",       m.codec, "-preset",
                            "ultrafast", "-pix_fmt", m.pixelFormat};
        if (QString::fromLatin1(m.codec) == "libx265")
            args << "-tag:v"
                 << "hvc1"
                 << "-x265-params"
                 << "log-level=error";
        args << raw;
        if (const QString problem = RunTool(QStringLiteral("ffmpeg"), args); !problem.isEmpty()) {
            ADD_FAILURE() << problem.toStdString();
            return {};
        }
        QFile in(raw);
        in.open(QIODevice::ReadOnly);
        const QByteArray bytes = in.readAll();
        const std::string marked = Mark(bytes.toStdString(), m.marking, m.projection, m.stereo);
        const QString movie = dir.filePath(QString::fromLatin1(m.name));
        QFile out(movie);
        out.open(QIODevice::WriteOnly);
        out.write(marked.data(), qint64(marked.size()));
        return movie;
    }

    QString PublishFile(const QString& movie) {
        const QString folder = dir.filePath(QStringLiteral("site-") + QFileInfo(movie).baseName());
        QDir().mkpath(folder);
        const QString page = folder + "/index.html";
        const OptionSet o = StartOptions(dir.path().toStdString());
        EXPECT_TRUE(
            WritePublishFolder(o, DerivePublishValues(o, movie.toStdString(), page.toStdString()))
                .succeeded());
        return page;
    }

    QTemporaryDir dir;
};

} // namespace

TEST_F(CameraMovieTest, FactsRefusalsAndRenditionsForEveryVisitor) {
    const CameraMovie movies[] = {
        {"plain.mp4", "libx264", "yuv420p", 512, 256, Marking::None, "", "mono",
         MovieForm::Repackage, 512, 256, ""},
        {"equi-h265.mp4", "libx265", "yuv420p", 512, 256, Marking::Boxes, "equirectangular", "mono",
         MovieForm::Encode, 512, 256, ""},
        {"high10.mp4", "libx264", "yuv420p10le", 512, 256, Marking::None, "", "mono",
         MovieForm::Encode, 512, 256, ""},
        {"stereo-h265.mp4", "libx265", "yuv420p", 512, 512, Marking::Xmp, "equirectangular",
         "top-bottom", MovieForm::Encode, 512, 256, ""},
        {"stereo-h264.mp4", "libx264", "yuv420p", 512, 512, Marking::Boxes, "equirectangular",
         "top-bottom", MovieForm::Repackage, 512, 512, "top-bottom"},
        {"big.mp4", "libx265", "yuv420p", 5760, 2880, Marking::Xmp, "equirectangular", "mono",
         MovieForm::Encode, 4096, 2048, ""},
        {"cube.mp4", "libx264", "yuv420p", 384, 256, Marking::Boxes, "cubemap", "mono",
         MovieForm::Unusable, 0, 0, ""},
    };
    for (const CameraMovie& m : movies) {
        SCOPED_TRACE(m.name);
        const QString movie = Make(m);
        ASSERT_FALSE(movie.isEmpty());
        const Done check = CheckMovie(movie.toStdString());
        const SurveyResult found = SurveySite(PublishFile(movie));
        if (m.form == MovieForm::Unusable) {
            // Refused with words, by the publish and by viewswitch.
            ASSERT_FALSE(check);
            EXPECT_NE(check.failure().reason().find("cube map"), std::string::npos)
                << check.failure().reason();
            ASSERT_FALSE(found);
            EXPECT_NE(found.failure().reason().find("equirectangular"), std::string::npos)
                << found.failure().reason();
            continue;
        }
        EXPECT_TRUE(check) << (check ? std::string() : check.failure().reason());
        ASSERT_TRUE(found) << found.failure().reason();
        const Survey& survey = *found;
        EXPECT_EQ(survey.form, m.form);
        EXPECT_TRUE(moviefile::StereoWords(survey.movie.spherical.stereo).starts_with(m.stereo));
        const Done made = MakeHtml5Site(survey, {});
        ASSERT_TRUE(made) << made.failure().reason();

        const QString mp4 = survey.folder + "/" + survey.mp4Name;
        EXPECT_EQ(Probe(mp4, "codec_name"), "h264");
        EXPECT_EQ(Probe(mp4, "pix_fmt"), "yuv420p");
        EXPECT_EQ(Probe(mp4, "width"), QString::number(m.webWidth));
        EXPECT_EQ(Probe(mp4, "height"), QString::number(m.webHeight));
        if (m.form == MovieForm::Encode) {
            EXPECT_EQ(Probe(mp4, "profile"), "High");
        }
        // A converted stereo movie carries the left (upper) eye only: red, no blue.
        if (m.form == MovieForm::Encode && QString::fromLatin1(m.stereo) == "top-bottom") {
            const auto [r, g, b] = MeanColour(mp4);
            EXPECT_GT(r, 200);
            EXPECT_LT(b, 40);
        }
        QFile page(survey.folder + "/" + survey.html5Page);
        ASSERT_TRUE(page.open(QIODevice::ReadOnly));
        const QByteArray html = page.readAll();
        EXPECT_EQ(html.contains("data-stereo="), *m.pageStereo != '\0');
        if (*m.pageStereo) {
            EXPECT_TRUE(html.contains(QByteArray("data-stereo=\"") + m.pageStereo + "\""));
        }
    }
}
