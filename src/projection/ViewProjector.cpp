#include "ViewProjector.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <numbers>

namespace veltrona {

namespace {

constexpr double Degree = std::numbers::pi / 180;

// The frame pixel as 0x00RRGGBB.
template <PixelLayout L> inline std::uint32_t Rgb(std::uint32_t word) {
    if constexpr (L == PixelLayout::Xrgb32) {
        return word & 0xFFFFFFu;
    } else if constexpr (std::endian::native == std::endian::little) {
        // Bytes R, G, B, A read as the word 0xAABBGGRR.
        return ((word & 0xFFu) << 16) | (word & 0xFF00u) | ((word >> 16) & 0xFFu);
    } else {
        return word >> 8;
    }
}

// Blends two pixels channel by channel, w of 256 parts toward b.
inline std::uint32_t Blend(std::uint32_t a, std::uint32_t b, std::uint32_t w) {
    const std::uint32_t v = 256 - w;
    const std::uint32_t rb = (((a & 0xFF00FFu) * v + (b & 0xFF00FFu) * w) >> 8) & 0xFF00FFu;
    const std::uint32_t ag =
        ((((a >> 8) & 0xFF00FFu) * v + ((b >> 8) & 0xFF00FFu) * w)) & 0xFF00FF00u;
    return rb | ag;
}

template <PixelLayout L, bool Smooth>
void Sample(const std::uint32_t* source, const auto& taps, const TargetImage& target,
            std::uint32_t background) {
    const auto* tap = taps.data();
    for (int y = 0; y < target.height; ++y) {
        std::uint32_t* out = target.pixels + static_cast<std::ptrdiff_t>(y) * target.pixelsPerLine;
        for (int x = 0; x < target.width; ++x, ++tap) {
            if (tap->base < 0) {
                out[x] = 0xFF000000u | background;
                continue;
            }
            const std::uint32_t* p = source + tap->base;
            std::uint32_t rgb;
            if constexpr (Smooth) {
                const std::uint32_t top = Blend(p[0], p[tap->right], tap->wx);
                const std::uint32_t bottom =
                    Blend(p[tap->down], p[tap->down + tap->right], tap->wx);
                rgb = Rgb<L>(Blend(top, bottom, tap->wy));
            } else {
                rgb = Rgb<L>(p[0]);
            }
            out[x] = 0xFF000000u | rgb;
        }
    }
}

} // namespace

void ViewProjector::build(const Key& key) {
    m_key = key;
    m_built = true;
    m_taps.resize(static_cast<std::size_t>(key.width) * key.height);

    const PanoramaView& view = key.view;
    const double cp = std::cos(view.pitch * Degree), sp = std::sin(view.pitch * Degree);
    const double halfW = key.width / 2.0, halfH = key.height / 2.0;
    const double focal = halfH / std::tan(std::clamp(view.fov, 1.0, 179.0) * Degree / 2);

    const int w = key.frameWidth, h = key.frameHeight, stride = key.frameStride;
    // Frame rows per degree of latitude and columns per turn of longitude. Single precision is
    // ample for a picture of a few thousand pixels and makes a new view twice as quick to set up.
    const double coverage = HalfCoverage(w, h);
    const float rowsPerDegree = static_cast<float>(h / (2 * coverage));
    const float columnsPerRadian = static_cast<float>(w / (2 * std::numbers::pi));
    const float shift = key.smooth ? 0.5f : 0.0f;
    const float top = static_cast<float>(coverage), radToDeg = static_cast<float>(1 / Degree);
    // Longitude 0 (straight ahead at yaw 0) is the frame's centre column.
    const float yawColumn = static_cast<float>(view.yaw * w / 360) + w / 2.0f - shift;

    // Where a ray at this latitude (degrees) samples the frame's rows: the first row's offset,
    // the step to the next row and the blend weight toward it.
    struct Rows {
        std::int32_t offset, down;
        std::uint16_t wy;
    };
    const auto rowsAt = [&](float lat) {
        const float v = (top - lat) * rowsPerDegree - shift;
        const float fv = std::floor(v);
        int row = static_cast<int>(fv);
        std::uint16_t wy = static_cast<std::uint16_t>((v - fv) * 256 + 0.5f);
        if (row < 0) {
            row = 0;
            wy = 0;
        } else if (row >= h - 1) {
            row = h - 1;
            wy = 0;
        }
        return Rows{row * stride, row + 1 < h ? stride : 0, key.smooth ? wy : std::uint16_t(0)};
    };
    // The tap on those rows of a ray at this longitude from the yaw (radians).
    const auto tapAt = [&](const Rows& rows, float longitude) {
        const float u = longitude * columnsPerRadian + yawColumn;
        const float fu = std::floor(u);
        // Longitudes wrap around the frame; a held yaw is at most one turn away.
        int col = static_cast<int>(fu);
        if (col >= w)
            col -= w;
        else if (col < 0)
            col += w;
        if (col < 0 || col >= w) {
            col %= w;
            if (col < 0)
                col += w;
        }
        const auto wx = static_cast<std::uint16_t>((u - fu) * 256 + 0.5f);
        return Tap{rows.offset + col,
                   col + 1 < w ? 1 : 1 - w, // the seam wraps to the first column
                   rows.down, key.smooth ? wx : std::uint16_t(0), rows.wy};
    };

    // Worked out with the yaw turned away: the ray through a picture pixel goes `ahead` forward
    // along the ground, `side` to the right and `up` upward. Pixels mirrored about the picture's
    // centre column share the latitude and have opposite longitudes, so each pair costs one
    // latitude and one longitude.
    const bool noFrame = w <= 0 || h <= 0;
    const int half = (key.width + 1) / 2;
    for (int py = 0; py < key.height; ++py) {
        const double sv = halfH - (py + 0.5);
        const float ahead = static_cast<float>(cp * focal - sp * sv);
        const float up = static_cast<float>(sp * focal + cp * sv);
        Tap* left = m_taps.data() + static_cast<std::ptrdiff_t>(py) * key.width;
        Tap* right = left + key.width - 1;
        for (int px = 0; px < half; ++px, ++left, --right) {
            const float side = static_cast<float>((px + 0.5) - halfW); // <= 0
            const float lat = std::atan2(up, std::sqrt(ahead * ahead + side * side)) * radToDeg;
            if (noFrame || lat > top || lat < -top) {
                *left = *right = Tap{-1, 0, 0, 0, 0};
                continue;
            }
            const Rows rows = rowsAt(lat);
            const float longitude = std::atan2(side, ahead);
            *right = tapAt(rows, -longitude);
            *left = tapAt(rows, longitude); // the centre column of an odd width: this one
        }
    }
}

void ViewProjector::draw(const SourceFrame& frame, const ProjectionLook& look,
                         const TargetImage& target) {
    if (!target.pixels || target.width <= 0 || target.height <= 0)
        return;
    const bool hasFrame = frame.pixels && frame.width > 0 && frame.height > 0 &&
                          frame.bytesPerLine >= frame.width * 4;
    const std::uint32_t background = look.background & 0xFFFFFFu;
    if (!hasFrame) {
        for (int y = 0; y < target.height; ++y)
            std::fill_n(target.pixels + static_cast<std::ptrdiff_t>(y) * target.pixelsPerLine,
                        target.width, 0xFF000000u | background);
        return;
    }
    const Key key{look.view,    look.smooth,  frame.width, frame.height, frame.bytesPerLine / 4,
                  target.width, target.height};
    if (!m_built || !(key == m_key))
        build(key);
    const auto* source = reinterpret_cast<const std::uint32_t*>(frame.pixels);
    const bool rgbx = frame.layout == PixelLayout::Rgbx8888;
    if (look.smooth)
        rgbx ? Sample<PixelLayout::Rgbx8888, true>(source, m_taps, target, background)
             : Sample<PixelLayout::Xrgb32, true>(source, m_taps, target, background);
    else
        rgbx ? Sample<PixelLayout::Rgbx8888, false>(source, m_taps, target, background)
             : Sample<PixelLayout::Xrgb32, false>(source, m_taps, target, background);
}

} // namespace veltrona
