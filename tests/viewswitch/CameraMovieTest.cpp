// Movies as 360° cameras and their programs write them, made at test time with ffmpeg and
// marked here with the spherical boxes ffmpeg cannot write into an MP4: their facts, the
// refusal of a cube map, and viewswitch's HTML5 movie checked with ffprobe (H.264 High, 8-bit
// 4:2:0, at most 4096 x 2048, one eye of a stereo movie).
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

namespace {

std::string Be32(uint64_t v) {
    return {char(v >> 24), char(v >> 16), char(v >> 8), char(v)};
}

std::string Box(const std::string& type, const std::string& payload) {
    return Be32(8 + payload.size()) + type + payload;
}

std::string FullBox(const std::string& type, const std::string& payload) {
    return Box(type, std::string(4, '\0') + payload);
}

// The boxes again, the payload of the first of that type changed (the others as they were).
std::string Rewrite(std::string_view boxes, const std::string& type,
                    const std::function<std::string(std::string_view)>& change) {
    std::string out;
    bool done = false;
    moviefile::EachBox(boxes, [&](const std::string& t, std::string_view payload) {
        const bool hit = !done && t == type;
        done = done || hit;
        out += Box(t, hit ? change(payload) : std::string(payload));
    });
    return out;
}

// How a camera marks its movie: the older XMP packet in the track, or the newer boxes in the
// video's sample entry.
enum class Marking { None, Xmp, Boxes };

// Adds the marking to an MP4 ffmpeg wrote (one video track, its index last, so that no offset
// into the media data moves).
std::string Mark(const std::string& mp4, Marking marking, const std::string& projection,
                 const std::string& stereo) {
    if (marking == Marking::None)
        return mp4;
    return Rewrite(mp4, "moov", [&](std::string_view moov) {
        return Rewrite(moov, "trak", [&](std::string_view trak) {
            if (marking == Marking::Xmp)
                return std::string(trak) +
                       Box("uuid", std::string("\xFF\xCC\x82\x63\xF8\x55\x4A\x93\x88\x14\x58\x7A"
                                               "\x02\x52\x1F\xDD",
                                               16) +
                                       "<rdf:SphericalVideo><GSpherical:Spherical>true</"
                                       "GSpherical:Spherical><GSpherical:ProjectionType>" +
                                       projection + "</GSpherical:ProjectionType>" +
                                       "<GSpherical:StereoMode>" + stereo +
                                       "</GSpherical:StereoMode></rdf:SphericalVideo>");
            const std::string proj = projection == "cubemap"
                                         ? FullBox("cbmp", std::string(8, '\0'))
                                         : FullBox("equi", std::string(16, '\0'));
            const char mode = stereo == "top-bottom" ? 1 : stereo == "left-right" ? 2 : 0;
            const std::string boxes =
                FullBox("st3d", std::string(1, mode)) +
                Box("sv3d", FullBox("svhd", std::string(1, '\0')) +
                                Box("proj", FullBox("prhd", std::string(12, '\0')) + proj));
            const auto into = [&](const char* type, auto inner) {
                return [type, inner](std::string_view p) { return Rewrite(p, type, inner); };
            };
            const auto entry = [&](std::string_view stsd) {
                const std::string_view entries = stsd.substr(8);
                const std::string type(entries.substr(4, 4));
                return std::string(stsd.substr(0, 8)) +
                       Rewrite(entries, type,
                               [&](std::string_view e) { return std::string(e) + boxes; });
            };
            return Rewrite(trak, "mdia", into("minf", into("stbl", into("stsd", entry))));
        });
    });
}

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
