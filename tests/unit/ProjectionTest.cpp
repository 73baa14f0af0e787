// The preview's 360° view: the limits that hold a view, the Yaw/Pitch/Zoom items nearest a view,
// and the picture of the viewer's coloured test movie, judged by the same colours the viewer's
// browser test expects at the same views.
#include "../support/MissingTool.h"
#include "TestPattern.h"
#include "projection/PanoramaView.h"
#include "projection/StartView.h"
#include "projection/ViewProjector.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <tuple>
#include <unistd.h>
#include <vector>

using namespace veltrona;
namespace fs = std::filesystem;

// The second ViewLimits value is the vertical limit, the third the zoom limit, and the fourth the
// half coverage that HalfCoverage computes. Traced in the rows: in Classic, pitch 40 with fov 120
// is held at 30, since 30 + 120/2 = 90. A vertical limit of 50 cuts fov to 100 at pitch 0. With
// fov 60, pitch is held at -20, since -20 - 30 = -50. A 4:1 band with coverage 45 holds fov 90 at
// pitch 0.
TEST(PanoramaViewTest, HoldsTheViewLikeTheViewer) {
    const ViewLimits sphere{ViewMode::Classic, 90, 130, 90};
    const ViewLimits lowLimit{ViewMode::Classic, 50, 130, 90};
    const ViewLimits band{ViewMode::Classic, 90, 130, 45};
    const ViewLimits blackBand{ViewMode::BlackAreas, 90, 130, 45};
    const struct {
        const char* name;
        ViewLimits limits;
        PanoramaView wanted, held;
    } cases[] = {
        {"inside stays", sphere, {30, 20, 90}, {30, 20, 90}},
        {"Classic keeps the top edge at the pole", sphere, {0, 40, 120}, {0, 30, 120}},
        {"the vertical limit bounds pitch and fov", lowLimit, {0, -60, 120}, {0, 0, 100}},
        {"the vertical limit bounds pitch", lowLimit, {0, -60, 60}, {0, -20, 60}},
        {"a 4:1 movie holds a Classic view on the horizon", band, {0, 30, 120}, {0, 0, 90}},
        {"Black Areas reaches the pole", blackBand, {0, 95, 120}, {0, 90, 120}},
        {"zoom stays within 40 and the zoom limit", blackBand, {0, 0, 20}, {0, 0, 40}},
        {"zoom limit", blackBand, {0, 0, 150}, {0, 0, 130}},
        {"yaw wraps", sphere, {270, 0, 90}, {-90, 0, 90}},
        {"yaw wraps below", sphere, {-540, 0, 90}, {-180, 0, 90}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(HoldView(c.wanted, c.limits), c.held);
    }
    // A 4:1 frame gives 45 and a square frame gives 90.
    EXPECT_DOUBLE_EQ(HalfCoverage(1024, 256), 45);
    EXPECT_DOUBLE_EQ(HalfCoverage(512, 512), 90);
}

// WithNearestViewItems picks the yaw, pitch and zoom list positions nearest the view, and never
// picks an " auto" item. The row comments give the item each position stands for. A yaw of -16
// lies nearest 330 across the seam.
TEST(StartViewTest, NearestItemsNeverAuto) {
    OptionSet o;
    const struct {
        PanoramaView view;
        int yaw, pitch, zoom; // list positions
    } cases[] = {
        {{0, 0, 120}, 2, 5, 9},      // " 0 degree", " 0", "120": not " auto"
        {{-100, 14, 47}, 11, 4, 2},  // 270, 10, 50
        {{179, -50, 150}, 8, 8, 10}, // 180, -30, 130
        {{-16, 26, 40}, 13, 2, 1},   // 330 across the seam, 30, 40
    };
    for (const auto& c : cases) {
        const OptionSet n = WithNearestViewItems(o, c.view);
        EXPECT_EQ(std::tuple(n.yawValue, n.pitchValue, n.zoomValue),
                  std::tuple(c.yaw, c.pitch, c.zoom))
            << c.view.yaw << " " << c.view.pitch << " " << c.view.fov;
        OptionSet rest = n;
        rest.yawValue = o.yawValue;
        rest.pitchValue = o.pitchValue;
        rest.zoomValue = o.zoomValue;
        // Clearing the three view items back to their start values must leave a state equal to the
        // start state.
        EXPECT_EQ(rest, o); // nothing else changes
    }
    // And back: the start view of those items is the nearest view.
    const StartView s = StartViewOf(WithNearestViewItems(o, {-100, 14, 47}));
    EXPECT_EQ(s.view, (PanoramaView{270, 10, 50}));
}

// The picture of each view shows the pattern colours the viewer shows there: the sector in front
// at the centre, the neighbouring sectors at the sides of a wide view, white above and grey below
// the band, and the Black Area colour only where Black Areas lets the view leave a 4:1 movie.
TEST(ViewProjectorTest, ShowsThePatternLikeTheViewer) {
    // The test pattern is made in a folder named after the process id. The folder is removed
    // straight after, since its frames and colour names are held in pattern.
    std::string reason;
    const fs::path folder =
        fs::temp_directory_path() / ("projection-test-" + std::to_string(getpid()));
    const auto pattern = fixtures::MakeTestPattern(folder.string(), &reason);
    fs::remove_all(folder);
    // When no pattern can be made, the reason is passed to GTEST_SKIP_UNLESS_CI.
    if (!pattern)
        GTEST_SKIP_UNLESS_CI(reason);
    // Used as the stage colour in every draw, so any magenta pixel is reported as the stage.
    constexpr std::uint32_t Magenta = 0xFF00FF;
    // Compared by pointer in shows, so only this object means "any colour"; a different empty
    // string would not match it.
    const char* any = "";
    const char* stage = "stage";
    const struct {
        const char* movie;
        ViewMode mode;
        PanoramaView view;
        bool smooth;
        const char *centre, *left, *right, *top, *bottom;
    } cases[] = {
        {"sphere", ViewMode::Classic, {0, 0, 40}, false, "yaw0", "yaw0", "yaw0", any, any},
        {"sphere", ViewMode::Classic, {90, 0, 40}, true, "yaw90", "yaw90", "yaw90", any, any},
        {"sphere", ViewMode::Classic, {180, 0, 40}, false, "yaw180", "yaw180", "yaw180", any, any},
        {"sphere", ViewMode::Classic, {270, 0, 40}, true, "yaw270", "yaw270", "yaw270", any, any},
        {"sphere", ViewMode::Classic, {0, 30, 40}, false, "top", "top", "top", "top", any},
        {"sphere", ViewMode::Classic, {0, -30, 40}, false, "bottom", any, any, any, "bottom"},
        {"sphere",
         ViewMode::Classic,
         {0, 0, 120},
         false,
         "yaw0",
         "yaw270",
         "yaw90",
         "top",
         "bottom"},
        {"sphere",
         ViewMode::Classic,
         {180, 0, 120},
         true,
         "yaw180",
         "yaw90",
         "yaw270",
         "top",
         "bottom"},
        {"band", ViewMode::BlackAreas, {0, 30, 120}, false, "top", any, any, stage, "bottom"},
        {"band", ViewMode::BlackAreas, {90, -30, 120}, true, "bottom", any, any, "top", stage},
        {"band",
         ViewMode::Classic,
         {0, 30, 120},
         false,
         "yaw0",
         "yaw270",
         "yaw90",
         "top",
         "bottom"},
        {"band",
         ViewMode::Classic,
         {90, -30, 120},
         true,
         "yaw90",
         "yaw0",
         "yaw180",
         "top",
         "bottom"},
    };
    constexpr int W = 480, H = 360;
    std::vector<std::uint32_t> picture(W * H);
    ViewProjector projector;
    for (const auto& c : cases) {
        // The facts entry holds the movie's width and then its height; each frame row is width × 4
        // bytes long.
        const auto& size = pattern->facts.at(std::string("movie ") + c.movie);
        const SourceFrame frame{pattern->frames.at(c.movie).data(), size[0], size[1], size[0] * 4,
                                PixelLayout::Rgbx8888};
        // Limits are built the way the viewer builds them, with vertical limit 90, zoom limit 130
        // and the movie's own half coverage. The view is held before drawing, so the picture
        // matches what the viewer would show.
        const ViewLimits limits{c.mode, 90, 130, HalfCoverage(size[0], size[1])};
        const PanoramaView held = HoldView(c.view, limits);
        projector.draw(frame, {held, Magenta, c.smooth}, {picture.data(), W, H, W});
        // The top byte of each pixel is masked off, so only the RGB value is compared.
        const auto at = [&](int x, int y) { return picture[y * W + x] & 0xFFFFFF; };
        const auto shows = [&](const char* want, int x, int y) {
            if (want == any)
                return testing::AssertionSuccess();
            const std::uint32_t rgb = at(x, y);
            const std::string seen =
                rgb == Magenta ? stage : pattern->name(rgb).value_or("no pattern colour");
            if (seen == want)
                return testing::AssertionSuccess();
            return testing::AssertionFailure()
                   << "(" << x << "," << y << ") shows " << seen << ", want " << want;
        };
        SCOPED_TRACE(std::string(c.movie) + " yaw " + std::to_string(c.view.yaw) + " pitch " +
                     std::to_string(c.view.pitch) + " fov " + std::to_string(c.view.fov) +
                     (c.mode == ViewMode::BlackAreas ? " Black Areas" : " Classic"));
        EXPECT_TRUE(shows(c.centre, W / 2, H / 2));
        // The side, top and bottom samples sit 2 pixels inside the edges, clear of the border
        // rows.
        EXPECT_TRUE(shows(c.left, 2, H / 2));
        EXPECT_TRUE(shows(c.right, W - 3, H / 2));
        EXPECT_TRUE(shows(c.top, W / 2, 2));
        EXPECT_TRUE(shows(c.bottom, W / 2, H - 3));
        // Classic never lets the view leave the movie, so not one pixel may carry the stage
        // colour.
        if (c.mode == ViewMode::Classic) {
            int stagePixels = 0;
            for (std::uint32_t p : picture)
                stagePixels += (p & 0xFFFFFF) == Magenta;
            EXPECT_EQ(stagePixels, 0);
        }
    }
}

// The same frame laid out as native words gives the same picture as laid out as bytes.
TEST(ViewProjectorTest, PixelLayoutsAgree) {
    // Each pixel is written twice: as a native word 0xFFRRGGBB, and as bytes in the order R, G, B,
    // 255. The uint8_t casts wrap i * 7 and i * 13 into 0–255.
    constexpr int FW = 64, FH = 32;
    std::vector<std::uint32_t> words(FW * FH);
    std::vector<std::uint8_t> bytes(FW * FH * 4);
    for (int i = 0; i < FW * FH; ++i) {
        const std::uint8_t r = std::uint8_t(i * 7), g = std::uint8_t(i * 13), b = std::uint8_t(i);
        words[i] = 0xFF000000u | r << 16 | g << 8 | b;
        bytes[i * 4 + 0] = r;
        bytes[i * 4 + 1] = g;
        bytes[i * 4 + 2] = b;
        bytes[i * 4 + 3] = 255;
    }
    for (bool smooth : {false, true}) {
        std::vector<std::uint32_t> a(40 * 30), b(40 * 30);
        ViewProjector p;
        // An off-centre view, a stage colour and both filter settings, so any difference between
        // the two layouts would show up in the output pictures.
        const ProjectionLook look{{33, 12, 70}, 0x123456, smooth};
        p.draw({reinterpret_cast<const std::uint8_t*>(words.data()), FW, FH, FW * 4,
                PixelLayout::Xrgb32},
               look, {a.data(), 40, 30, 40});
        p.draw({bytes.data(), FW, FH, FW * 4, PixelLayout::Rgbx8888}, look, {b.data(), 40, 30, 40});
        EXPECT_EQ(a, b) << "smooth " << smooth;
    }
}
