/*
 * Turns a decoded movie frame into an RGB picture. Frames in one of four 4:2:0 YUV layouts are
 * converted here with a chosen matrix and range, and every other frame goes through Qt's own
 * conversion. VideoFrameImage maps the frame and records in a ChromaPlanes where the two colour
 * sample arrays lie and how far apart their samples are. Convert420 then picks one of four
 * fixed-point matrices and Convert420With picks the chroma step, so Convert420Rows runs with both
 * as template constants. A caller's image of the right size and format is written over instead of
 * a new one being allocated.
 */
#include "VideoFrameImage.h"

#include <algorithm>
#include <cstdint>
#include <utility>

namespace veltrona {

namespace {

// The matrices in 8.8 fixed point, for video range (Y 16..235, Cb/Cr 16..240) and full range.
struct Matrix {
    int y, yOffset, rv, gu, gv, bu;
};
constexpr Matrix Bt601Video{298, 16, 409, 100, 208, 516};
constexpr Matrix Bt601Full{256, 0, 359, 88, 183, 454};
constexpr Matrix Bt709Video{298, 16, 459, 55, 136, 541};
constexpr Matrix Bt709Full{256, 0, 403, 48, 120, 475};

// Drops the eight fraction bits and limits the result to 0..255. A negative sum stays negative
// after the shift and clamps to 0.
inline std::uint32_t Clamp(int v) {
    v >>= 8;
    return static_cast<std::uint32_t>(v < 0 ? 0 : (v > 255 ? 255 : v));
}

// Where the colour samples of a 4:2:0 frame lie: one plane each (I420, YV12) or one interleaved
// plane (NV12, NV21).
struct ChromaPlanes {
    const std::uint8_t* u;
    const std::uint8_t* v;
    int uStride, vStride;
    int step; // 1 for separate planes, 2 for interleaved ones
};

// The matrix and the chroma step are constants of each instance: the compiler turns the row loop
// into plain multiply-adds on constants.
template <const Matrix& M, int Step>
void Convert420Rows(const QVideoFrame& mapped, const ChromaPlanes& c, QImage& image) {
    const int w = mapped.width(), h = mapped.height();
    const std::uint8_t* yPlane = mapped.bits(0);
    const int yStride = mapped.bytesPerLine(0);
    const auto pixel = [](int y, int r, int g, int b) {
        // The 128 rounds to nearest before Clamp's shift. For video range, Y 235 with no colour
        // gives (235-16)*298+128 = 65390, and 65390>>8 = 255; Y 16 gives 128>>8 = 0.
        const int yy = (y - M.yOffset) * M.y + 128;
        return 0xFF000000u | Clamp(yy + r) << 16 | Clamp(yy + g) << 8 | Clamp(yy + b);
    };
    for (int row = 0; row < h; ++row) {
        const std::uint8_t* ys = yPlane + static_cast<std::ptrdiff_t>(row) * yStride;
        // Each chroma row serves two picture rows, so rows 2 and 3 both read chroma row 1.
        const std::uint8_t* us = c.u + static_cast<std::ptrdiff_t>(row / 2) * c.uStride;
        const std::uint8_t* vs = c.v + static_cast<std::ptrdiff_t>(row / 2) * c.vStride;
        auto* out = reinterpret_cast<std::uint32_t*>(image.scanLine(row));
        // Two neighbouring pixels share their colour samples.
        const int pairs = w / 2;
        for (int i = 0; i < pairs; ++i) {
            const int u = us[i * Step] - 128, v = vs[i * Step] - 128;
            const int r = M.rv * v, g = -M.gu * u - M.gv * v, b = M.bu * u;
            out[2 * i] = pixel(ys[2 * i], r, g, b);
            out[2 * i + 1] = pixel(ys[2 * i + 1], r, g, b);
        }
        // An odd width leaves one pixel without a partner. For width 5, pairs is 2 and pixel 4
        // uses chroma sample 2.
        if (w % 2) {
            const int u = us[pairs * Step] - 128, v = vs[pairs * Step] - 128;
            out[w - 1] = pixel(ys[w - 1], M.rv * v, -M.gu * u - M.gv * v, M.bu * u);
        }
    }
}

template <const Matrix& M>
void Convert420With(const QVideoFrame& mapped, const ChromaPlanes& c, QImage& image) {
    c.step == 1 ? Convert420Rows<M, 1>(mapped, c, image) : Convert420Rows<M, 2>(mapped, c, image);
}

QImage Convert420(const QVideoFrame& mapped, const ChromaPlanes& c, const FrameColours& colours,
                  QImage&& reuse) {
    const QSize size(mapped.width(), mapped.height());
    // The caller's image is taken only when it already has the frame's size and RGB32 format;
    // otherwise a new one is allocated.
    QImage image = reuse.size() == size && reuse.format() == QImage::Format_RGB32
                       ? std::move(reuse)
                       : QImage(size, QImage::Format_RGB32);
    // A failed allocation gives a null image, which is returned as it is.
    if (image.isNull())
        return image;
    if (colours.matrix == FrameColours::Matrix::Bt709)
        colours.fullRange ? Convert420With<Bt709Full>(mapped, c, image)
                          : Convert420With<Bt709Video>(mapped, c, image);
    else
        colours.fullRange ? Convert420With<Bt601Full>(mapped, c, image)
                          : Convert420With<Bt601Video>(mapped, c, image);
    return image;
}

} // namespace

FrameColours FormatColours(const QVideoFrame& frame) {
    // The matrix is always BT.601 here; only the range comes from the frame's format.
    return {FrameColours::Matrix::Bt601,
            frame.surfaceFormat().colorRange() == QVideoFrameFormat::ColorRange_Full};
}

QImage VideoFrameImage(const QVideoFrame& frame, const FrameColours& colours, QImage&& reuse) {
    const QVideoFrameFormat::PixelFormat format = frame.pixelFormat();
    const bool planar420 =
        format == QVideoFrameFormat::Format_YUV420P || format == QVideoFrameFormat::Format_YV12 ||
        format == QVideoFrameFormat::Format_NV12 || format == QVideoFrameFormat::Format_NV21;
    if (planar420) {
        QVideoFrame mapped = frame;
        // The planes are read through a mapped copy; a frame that cannot be mapped gives a null
        // image.
        if (!mapped.map(QVideoFrame::ReadOnly))
            return {};
        ChromaPlanes c{};
        switch (format) {
        case QVideoFrameFormat::Format_YUV420P:
            c = {mapped.bits(1), mapped.bits(2), mapped.bytesPerLine(1), mapped.bytesPerLine(2), 1};
            break;
        case QVideoFrameFormat::Format_YV12:
            c = {mapped.bits(2), mapped.bits(1), mapped.bytesPerLine(2), mapped.bytesPerLine(1), 1};
            break;
        // NV12 keeps Cb then Cr interleaved in one plane, so Cr is the next byte and each sample
        // pair advances by two; NV21 has them the other way round.
        case QVideoFrameFormat::Format_NV12:
            c = {mapped.bits(1), mapped.bits(1) + 1, mapped.bytesPerLine(1), mapped.bytesPerLine(1),
                 2};
            break;
        default: // NV21
            c = {mapped.bits(1) + 1, mapped.bits(1), mapped.bytesPerLine(1), mapped.bytesPerLine(1),
                 2};
            break;
        }
        // Missing plane pointers give a null image, and the frame is unmapped in either case
        // before returning.
        QImage image = c.u && c.v ? Convert420(mapped, c, colours, std::move(reuse)) : QImage();
        mapped.unmap();
        return image;
    }
    // Frames that are RGB already, and the rare other layouts, go through Qt.
    QImage image = frame.toImage();
    // These RGB formats are returned as they are. A null image is returned unconverted.
    switch (image.format()) {
    case QImage::Format_RGB32:
    case QImage::Format_RGBX8888:
    case QImage::Format_RGBA8888:
    case QImage::Format_RGBA8888_Premultiplied:
        return image;
    default:
        return image.isNull() ? image : image.convertToFormat(QImage::Format_RGB32);
    }
}

} // namespace veltrona
