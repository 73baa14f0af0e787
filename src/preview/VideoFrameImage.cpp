/*
 * Converts a decoded video frame into a 32-bit RGB QImage. The four 4:2:0 layouts are mapped
 * read-only and converted here row by row, and each pair of neighbouring pixels shares one chroma
 * sample. The conversion matrix follows the frame's colour range. Any other layout goes through
 * QVideoFrame::toImage and is converted to RGB32 unless it already has one of four 32-bit formats.
 * A frame that cannot be mapped, or that lacks a chroma plane, gives a null QImage.
 */
#include "VideoFrameImage.h"

#include <algorithm>
#include <cstdint>

namespace veltrona {

namespace {

// BT.601 in 8.8 fixed point, for video range (Y 16..235, Cb/Cr 16..240) and full range.
struct Matrix {
    int y, yOffset, rv, gu, gv, bu;
};
constexpr Matrix VideoRange{298, 16, 409, 100, 208, 516};
constexpr Matrix FullRange{256, 0, 359, 88, 183, 454};

// The fixed-point sums can leave 0..255, so each channel is clamped here rather than wrapped by
// the cast.
inline std::uint8_t Clamp(int v) {
    return static_cast<std::uint8_t>(v < 0 ? 0 : (v > 255 ? 255 : v));
}

// Two neighbouring pixels share their colour samples.
inline void PixelPair(const Matrix& m, const std::uint8_t* y, int count, int u, int v,
                      std::uint32_t* out) {
    // Chroma is stored with 128 as zero. The three chroma terms are worked out once and used for
    // both pixels of the pair.
    u -= 128;
    v -= 128;
    const int r = m.rv * v, g = -m.gu * u - m.gv * v, b = m.bu * u;
    for (int k = 0; k < count; ++k) {
        // Adding 128 (half of 256) makes the >> 8 below round to nearest. Example, video range
        // with u = v = 128: Y 235 gives 219·298 + 128 = 65390, and >> 8 gives 255; Y 16 gives 128
        // >> 8 = 0.
        const int yy = (y[k] - m.yOffset) * m.y + 128;
        // Alpha is forced opaque, and the channels are packed as 0xFFRRGGBB to suit Format_RGB32.
        out[k] = 0xFF000000u | static_cast<std::uint32_t>(Clamp((yy + r) >> 8)) << 16 |
                 static_cast<std::uint32_t>(Clamp((yy + g) >> 8)) << 8 | Clamp((yy + b) >> 8);
    }
}

// Where the colour samples of a 4:2:0 frame lie: one plane each (I420, YV12) or one interleaved
// plane (NV12, NV21).
struct ChromaPlanes {
    const std::uint8_t* u;
    const std::uint8_t* v;
    int uStride, vStride;
    int step; // 1 for separate planes, 2 for interleaved ones
};

QImage Convert420(const QVideoFrame& mapped, const ChromaPlanes& c, const Matrix& m) {
    const int w = mapped.width(), h = mapped.height();
    QImage image(w, h, QImage::Format_RGB32);
    if (image.isNull())
        return image;
    const std::uint8_t* yPlane = mapped.bits(0);
    const int yStride = mapped.bytesPerLine(0);
    for (int row = 0; row < h; ++row) {
        const std::uint8_t* ys = yPlane + static_cast<std::ptrdiff_t>(row) * yStride;
        // There are half as many chroma rows as luma rows, so rows 2n and 2n+1 both read chroma
        // row n.
        const std::uint8_t* us = c.u + static_cast<std::ptrdiff_t>(row / 2) * c.uStride;
        const std::uint8_t* vs = c.v + static_cast<std::ptrdiff_t>(row / 2) * c.vStride;
        auto* out = reinterpret_cast<std::uint32_t*>(image.scanLine(row));
        for (int x = 0; x < w; x += 2) {
            // Chroma column x/2. With an interleaved plane each U,V pair takes two bytes, so step
            // 2 doubles the offset.
            const int k = (x / 2) * c.step;
            // On an odd width the last pair has one pixel: w = 5 and x = 4 give a count of 1, so
            // nothing is written past the scanline.
            PixelPair(m, ys + x, std::min(2, w - x), us[k], vs[k], out + x);
        }
    }
    return image;
}

} // namespace

QImage VideoFrameImage(const QVideoFrame& frame) {
    const QVideoFrameFormat::PixelFormat format = frame.pixelFormat();
    const bool planar420 =
        format == QVideoFrameFormat::Format_YUV420P || format == QVideoFrameFormat::Format_YV12 ||
        format == QVideoFrameFormat::Format_NV12 || format == QVideoFrameFormat::Format_NV21;
    if (planar420) {
        QVideoFrame mapped = frame;
        if (!mapped.map(QVideoFrame::ReadOnly))
            return {};
        // Any colour range other than full, an unknown one included, uses the video-range matrix.
        const Matrix& m = frame.surfaceFormat().colorRange() == QVideoFrameFormat::ColorRange_Full
                              ? FullRange
                              : VideoRange;
        ChromaPlanes c{};
        switch (format) {
        case QVideoFrameFormat::Format_YUV420P:
            c = {mapped.bits(1), mapped.bits(2), mapped.bytesPerLine(1), mapped.bytesPerLine(2), 1};
            break;
        case QVideoFrameFormat::Format_YV12:
            // YV12 keeps V in plane 1 and U in plane 2, so the pointers are swapped compared with
            // I420.
            c = {mapped.bits(2), mapped.bits(1), mapped.bytesPerLine(2), mapped.bytesPerLine(1), 1};
            break;
        case QVideoFrameFormat::Format_NV12:
            c = {mapped.bits(1), mapped.bits(1) + 1, mapped.bytesPerLine(1), mapped.bytesPerLine(1),
                 2};
            break;
        // NV21 interleaves V before U, so u starts one byte into the plane.
        default: // NV21
            c = {mapped.bits(1) + 1, mapped.bits(1), mapped.bytesPerLine(1), mapped.bytesPerLine(1),
                 2};
            break;
        }
        // A missing chroma plane gives a null image rather than a read through a null pointer.
        QImage image = c.u && c.v ? Convert420(mapped, c, m) : QImage();
        // Unmapped only after Convert420 has finished reading the planes.
        mapped.unmap();
        return image;
    }
    // Frames that are RGB already, and the rare other layouts, go through Qt.
    QImage image = frame.toImage();
    // These formats are returned as they are. Any other non-null image is converted to RGB32, and
    // a null image is returned unchanged.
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
