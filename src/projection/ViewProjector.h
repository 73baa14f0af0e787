// Draws the perspective view of an equirectangular movie frame, as the published viewer shows it:
// for each pixel of the picture the ray through it becomes a longitude and a latitude, that is a
// point of the frame. Longitudes wrap around the frame's seam; latitudes beyond what the movie
// covers show the background colour (the Black Area colour). Smooth blends the four nearest
// frame pixels, otherwise the nearest one is taken, as the viewer's Smooth filter does.
//
// Where each picture pixel samples the frame depends only on the view, the two sizes and the
// smoothing, so it is worked out once and reused for every frame until one of those changes.
#pragma once

#include "PanoramaView.h"

#include <cstdint>
#include <vector>

namespace veltrona {

// How the four bytes of a source pixel lie in memory.
enum class PixelLayout {
    Xrgb32,   // one native 32-bit word 0xAARRGGBB (alpha ignored)
    Rgbx8888, // the bytes red, green, blue, alpha (alpha ignored)
};

struct SourceFrame {
    const std::uint8_t* pixels = nullptr;
    int width = 0;
    int height = 0;
    int bytesPerLine = 0; // a multiple of 4
    PixelLayout layout = PixelLayout::Xrgb32;
};

// The picture: native 32-bit words 0xFFRRGGBB.
struct TargetImage {
    std::uint32_t* pixels = nullptr;
    int width = 0;
    int height = 0;
    int pixelsPerLine = 0;
};

struct ProjectionLook {
    PanoramaView view;                   // drawn as given: hold it first with HoldView
    std::uint32_t background = 0x000000; // 0xRRGGBB
    bool smooth = false;

    bool operator==(const ProjectionLook&) const = default;
};

class ViewProjector {
public:
    // Fills the whole target with the view of the frame. A frame without pixels gives the
    // background colour everywhere.
    void draw(const SourceFrame& frame, const ProjectionLook& look, const TargetImage& target);

private:
    // Where one picture pixel samples the frame: the index of its top-left pixel (negative:
    // outside the movie), the steps to its right and lower neighbours, and the blend weights.
    struct Tap {
        std::int32_t base;
        std::int32_t right;
        std::int32_t down;
        std::uint16_t wx;
        std::uint16_t wy;
    };
    struct Key {
        PanoramaView view;
        bool smooth = false;
        int frameWidth = 0, frameHeight = 0, frameStride = 0;
        int width = 0, height = 0;
        bool operator==(const Key&) const = default;
    };

    void build(const Key& key);

    Key m_key;
    bool m_built = false;
    std::vector<Tap> m_taps;
};

} // namespace veltrona
