// The preview's colours: the matrix and range read from movies made here with ffmpeg (tagged,
// untagged on either side of 720 rows, full range, codecs that name none), and YUV frames of
// pure colours turned back into those colours by the BT.709 conversion.
#include "MissingTool.h"
#include "ScratchFolder.h"
#include "mediamodulelib/VideoFrameImage.h"
#include "moviefile/VideoColours.h"
#include "platform/PathBytes.h"
#include "platform/ReadableFile.h"

#include <QProcess>
#include <QStandardPaths>
#include <algorithm>
#include <cmath>
#include <cstring>
#include <gtest/gtest.h>
#include <optional>

using namespace veltrona;
using namespace veltrona::test;
using moviefile::ColourMatrix;

namespace {

// Reads the colour tags from the movie's own stream; the EXPECT only records a file that failed to
// open, so the read is still attempted and the case's comparison reports the rest.
std::optional<moviefile::VideoColours> ColoursOf(const QString& file) {
    const platform::ReadableFile in(platform::PathBytes(file).toStdString());
    EXPECT_GE(in.fd(), 0) << file.toStdString();
    return moviefile::ReadVideoColoursOfFile(in.reader(), in.size());
}

TEST(PreviewColoursTest, MatrixAndRangeComeFromTheMoviesOwnStream) {
    // No test movie can be made without ffmpeg on the PATH.
    const QString ffmpeg = QStandardPaths::findExecutable("ffmpeg");
    if (ffmpeg.isEmpty())
        GTEST_SKIP_UNLESS_CI("ffmpeg is needed to make the test movies");
    struct Case {
        const char* name;
        const char* file; // its extension picks the container
        QStringList encoding;
        // std::nullopt means no colours are read at all, as for the Sorenson Spark and MPEG-4 Part
        // 2 cases, whose codecs name none.
        std::optional<moviefile::VideoColours> expected;
    };
    const QStringList h264 = {"-c:v", "libx264", "-pix_fmt", "yuv420p"};
    const QStringList small = {"-s", "64x32"};
    const moviefile::VideoColours bt709{ColourMatrix::Bt709, false};
    // Both bt470bg and smpte170m tags are expected to read as BT.601.
    const moviefile::VideoColours bt601{ColourMatrix::Bt601, false};
    // Untagged movies are judged by their size: 1280x720 reads as BT.709, while 1280x640 and the
    // small 64x32 full-range movie read as BT.601.
    const Case cases[] = {
        {"tagged BT.709, FLV", "bt709.flv", small + h264 + QStringList{"-colorspace", "bt709"},
         bt709},
        {"tagged BT.709, MP4", "bt709.mp4", small + h264 + QStringList{"-colorspace", "bt709"},
         bt709},
        {"tagged bt470bg, F4V", "bt470bg.f4v",
         small + h264 + QStringList{"-colorspace", "bt470bg", "-f", "f4v"}, bt601},
        {"tagged smpte170m, FLV", "smpte170m.flv",
         small + h264 + QStringList{"-colorspace", "smpte170m"}, bt601},
        {"untagged 1280x720, MP4", "hd.mp4", QStringList{"-s", "1280x720"} + h264, bt709},
        {"untagged 1280x720, FLV", "hd.flv", QStringList{"-s", "1280x720"} + h264, bt709},
        {"untagged 1280x640, MP4", "wide.mp4", QStringList{"-s", "1280x640"} + h264, bt601},
        {"untagged, full range", "full.flv", small + h264 + QStringList{"-color_range", "pc"},
         moviefile::VideoColours{ColourMatrix::Bt601, true}},
        {"tagged BT.709, full range", "full709.mp4",
         small + h264 + QStringList{"-colorspace", "bt709", "-color_range", "pc"},
         moviefile::VideoColours{ColourMatrix::Bt709, true}},
        {"Sorenson Spark", "spark.flv", small + QStringList{"-c:v", "flv"}, std::nullopt},
        {"MPEG-4 Part 2", "mpeg4.mp4", small + QStringList{"-c:v", "mpeg4"}, std::nullopt},
    };
    ScratchFolder scratch;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QString file = scratch.path(c.file);
        QProcess process;
        // A red clip of 0.04 s is the source; the case's encoding options stand before the output
        // file so that they apply to it, and -y lets a run overwrite an older file.
        process.start(ffmpeg, QStringList{"-v", "error", "-y", "-f", "lavfi", "-i",
                                          "color=red:size=64x32:duration=0.04"} +
                                  c.encoding + QStringList{file});
        // Each movie gets at most a minute, and ffmpeg's own errors are shown when it fails.
        ASSERT_TRUE(process.waitForFinished(60000) && process.exitCode() == 0)
            << process.readAllStandardError().toStdString();
        const std::optional<moviefile::VideoColours> read = ColoursOf(file);
        // Presence must agree first, so the field checks run only when both sides hold colours.
        ASSERT_EQ(read.has_value(), c.expected.has_value());
        if (read) {
            EXPECT_EQ(read->matrix, c.expected->matrix);
            EXPECT_EQ(read->fullRange, c.expected->fullRange);
        }
    }
}

// A 2x2 I420 frame of one colour, encoded by BT.709 in the given range.
QVideoFrame Bt709Frame(QRgb colour, bool fullRange) {
    // BT.709 weights, green's being 1 - kr - kb = 0.7152. For red (255,0,0): y = 0.2126, pb ≈
    // -0.1146 and pr = 0.5, so video range gives Y 63, U 102, V 240, and full range gives Y 54, U
    // 99 and V 256, which the clamp cuts to 255.
    const double kr = 0.2126, kb = 0.0722;
    const double r = qRed(colour) / 255.0, g = qGreen(colour) / 255.0, b = qBlue(colour) / 255.0;
    const double y = kr * r + (1 - kr - kb) * g + kb * b;
    const double pb = (b - y) / (2 * (1 - kb)), pr = (r - y) / (2 * (1 - kr));
    // lround rounds half away from zero; the clamp keeps every sample within a byte.
    const auto sample = [](double v) { return uchar(std::clamp(std::lround(v), 0L, 255L)); };
    const uchar ys = fullRange ? sample(255 * y) : sample(16 + 219 * y);
    const uchar us = sample(128 + (fullRange ? 255 : 224) * pb);
    const uchar vs = sample(128 + (fullRange ? 255 : 224) * pr);

    // In a 2x2 YUV420P frame one chroma sample covers all four pixels, so bits(1)[0] and
    // bits(2)[0] colour the whole frame.
    QVideoFrameFormat format(QSize(2, 2), QVideoFrameFormat::Format_YUV420P);
    format.setColorRange(fullRange ? QVideoFrameFormat::ColorRange_Full
                                   : QVideoFrameFormat::ColorRange_Video);
    QVideoFrame frame(format);
    // A frame that cannot be mapped comes back as a default QVideoFrame.
    if (!frame.map(QVideoFrame::WriteOnly))
        return {};
    for (int row = 0; row < 2; ++row)
        std::memset(frame.bits(0) + row * frame.bytesPerLine(0), ys, 2);
    frame.bits(1)[0] = us;
    frame.bits(2)[0] = vs;
    frame.unmap();
    return frame;
}

TEST(PreviewColoursTest, Bt709FramesShowTheirColours) {
    const QRgb colours[] = {qRgb(255, 0, 0),     qRgb(0, 255, 0),     qRgb(0, 0, 255),
                            qRgb(128, 128, 128), qRgb(255, 255, 255), qRgb(0, 0, 0)};
    for (const bool fullRange : {false, true})
        for (const QRgb colour : colours) {
            // The frame and the FrameColours given here name the same matrix and range, so the
            // conversion should return the original colour.
            const QImage image =
                VideoFrameImage(Bt709Frame(colour, fullRange),
                                FrameColours{FrameColours::Matrix::Bt709, fullRange});
            ASSERT_FALSE(image.isNull());
            const QRgb shown = image.pixel(1, 1);
            // A tolerance of 2 per channel allows for rounding both in the encoding above and in
            // the conversion back to RGB.
            EXPECT_TRUE(std::abs(qRed(shown) - qRed(colour)) <= 2 &&
                        std::abs(qGreen(shown) - qGreen(colour)) <= 2 &&
                        std::abs(qBlue(shown) - qBlue(colour)) <= 2)
                << (fullRange ? "full" : "video") << " range: " << std::hex << colour
                << " shown as " << shown;
        }
}

} // namespace
