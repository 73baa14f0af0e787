// Figures for the preview's 360° view. Times are the thread's CPU time.
//
//   preview-360-bench frames [COUNT]
//     Medians over COUNT frames (default 300) of a 1920x960 movie frame (planar YUV 4:2:0, as
//     the decoders deliver it): Qt's conversion to an RGB image (QVideoFrame::toImage), the
//     preview's own conversion (BT.601 and BT.709), and the drawing of one 360° view at the
//     preview's size, with the view still (lookup reused) and turning every frame (lookup rebuilt,
//     as while dragging).
//   preview-360-bench memory MOVIE [RATE]
//     Plays MOVIE in the preview's 360° view at RATE times its speed (default 4) and prints the
//     process's resident and peak memory at every minute of the movie.
#include "mediamodulelib/VideoFrameImage.h"
#include "preview/MovieScreen.h"
#include "preview/PreviewPlayer.h"
#include "projection/ViewProjector.h"

#include <QApplication>
#include <QEvent>
#include <QFile>
#include <QMediaPlayer>
#include <QTimer>
#include <QVideoFrame>
#include <QVideoFrameFormat>
#include <algorithm>
#include <cstdio>
#include <ctime>
#include <utility>
#include <vector>

using namespace veltrona;

namespace {

constexpr int FrameWidth = 1920, FrameHeight = 960;
constexpr int PreviewWidth = 446, PreviewHeight = 214; // the picture area of the preview

double Median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v.empty() ? 0 : v[v.size() / 2];
}

QVideoFrame PatternFrame() {
    QVideoFrame frame(
        QVideoFrameFormat(QSize(FrameWidth, FrameHeight), QVideoFrameFormat::Format_YUV420P));
    frame.map(QVideoFrame::WriteOnly);
    for (int plane = 0; plane < 3; ++plane) {
        const int h = plane == 0 ? FrameHeight : FrameHeight / 2;
        for (int y = 0; y < h; ++y) {
            uchar* row = frame.bits(plane) + y * frame.bytesPerLine(plane);
            for (int x = 0; x < frame.bytesPerLine(plane); ++x)
                row[x] =
                    uchar(plane == 0 ? 16 + (x + y) % 220 : 128 + ((x / 64 + y / 64) % 2) * 60);
        }
    }
    frame.unmap();
    return frame;
}

// Milliseconds of this thread's CPU time: the machine may be busy with other work.
template <typename F> double Time(F&& f) {
    const auto now = [] {
        timespec t{};
        clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
        return t.tv_sec * 1e3 + t.tv_nsec / 1e6;
    };
    const double start = now();
    f();
    return now() - start;
}

int Frames(int count) {
    std::vector<double> qt, own, own709, still, smooth, turning;
    QImage qtImage, rgb;
    QImage picture(PreviewWidth, PreviewHeight, QImage::Format_RGB32);
    const TargetImage target{reinterpret_cast<std::uint32_t*>(picture.bits()), picture.width(),
                             picture.height(), int(picture.bytesPerLine() / 4)};
    ViewProjector projector, smoothProjector, turningProjector; // one lookup each
    for (int i = 0; i < count; ++i) {
        // A new frame each time: a frame keeps the image Qt made of it.
        const QVideoFrame frame = PatternFrame();
        qt.push_back(Time([&] { qtImage = frame.toImage(); }));
        // Into the last frame's picture, as the preview converts.
        own.push_back(
            Time([&] { rgb = VideoFrameImage(frame, FormatColours(frame), std::move(rgb)); }));
        own709.push_back(Time([&] {
            rgb = VideoFrameImage(frame, {FrameColours::Matrix::Bt709, false}, std::move(rgb));
        }));
        const SourceFrame source{rgb.constBits(), rgb.width(), rgb.height(),
                                 int(rgb.bytesPerLine()), PixelLayout::Xrgb32};
        still.push_back(Time([&] { projector.draw(source, {{30, 10, 90}, 0, false}, target); }));
        smooth.push_back(Time([&] {
            smoothProjector.draw(source, {{30, 10, 90}, 0, true}, target);
        }));
        turning.push_back(Time([&] {
            turningProjector.draw(source, {{30.0 + i * 0.5, 10, 90}, 0, false}, target);
        }));
    }
    const double base = Median(qt), ownBase = Median(own);
    std::printf("frame %dx%d YUV 4:2:0, picture %dx%d, %d frames; medians in ms, and against\n"
                "Qt's conversion and the preview's own:\n",
                FrameWidth, FrameHeight, PreviewWidth, PreviewHeight, count);
    const auto row = [base, ownBase](const char* what, double ms) {
        std::printf("  %-44s %8.3f  %5.2f x Qt's  %5.2f x own\n", what, ms, ms / base,
                    ms / ownBase);
    };
    row("Qt's conversion to RGB (QVideoFrame::toImage)", base);
    row("the preview's conversion to RGB", ownBase);
    row("the preview's conversion to RGB, BT.709", Median(own709));
    row("360° view, view still", Median(still));
    row("360° view, view still, Smooth filter", Median(smooth));
    row("360° view, turning every frame", Median(turning));
    std::printf("goal: a still 360° view costs at most 1.00 x the conversion\n");
    return 0;
}

// Counts the paints of the widget it watches.
class PaintCounter : public QObject {
public:
    explicit PaintCounter(int& count) : m_count(count) {}
    bool eventFilter(QObject*, QEvent* event) override {
        m_count += event->type() == QEvent::Paint;
        return false;
    }

private:
    int& m_count;
};

long StatusKib(const char* field) {
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray& line : status.readAll().split('\n'))
        if (line.startsWith(field))
            return line.mid(int(qstrlen(field))).trimmed().split(' ').value(0).toLong();
    return -1;
}

int Memory(QApplication& app, const QString& movie, double rate) {
    PreviewPlayer preview;
    preview.resize(448, 240);
    preview.show();
    preview.setPanorama(true);
    QMediaPlayer* player = preview.mediaPlayer();
    // The frames take the program's own way: the screen draws the newest one when it paints.
    int drawn = 0;
    PaintCounter counter(drawn);
    preview.movieScreen()->installEventFilter(&counter);
    qint64 nextMinute = 0;
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, &app, [&] {
        const qint64 at = player->position();
        if (at >= nextMinute) {
            std::printf("movie %2lld min: resident %6ld KiB, peak %6ld KiB, frames drawn %d\n",
                        at / 60000, StatusKib("VmRSS:"), StatusKib("VmHWM:"), drawn);
            std::fflush(stdout);
            nextMinute += 60000;
        }
        if (player->mediaStatus() == QMediaPlayer::EndOfMedia || !preview.errorText().isEmpty()) {
            std::printf("end: resident %ld KiB, peak %ld KiB, frames drawn %d %s\n",
                        StatusKib("VmRSS:"), StatusKib("VmHWM:"), drawn,
                        qPrintable(preview.errorText()));
            app.quit();
        }
    });
    poll.start(200);
    // The rate holds once the movie has started; set before, the player forgets it.
    QObject::connect(player, &QMediaPlayer::mediaStatusChanged, &app,
                     [player, rate](QMediaPlayer::MediaStatus status) {
                         if (status == QMediaPlayer::BufferedMedia)
                             player->setPlaybackRate(rate);
                     });
    preview.play(movie);
    return app.exec();
}

} // namespace

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.value(1) == QLatin1String("frames"))
        return Frames(args.size() > 2 ? args[2].toInt() : 300);
    if (args.value(1) == QLatin1String("memory") && args.size() > 2)
        return Memory(app, args[2], args.size() > 3 ? args[3].toDouble() : 4.0);
    std::fprintf(stderr, "usage: preview-360-bench frames [COUNT] | memory MOVIE [RATE]\n");
    return 2;
}
