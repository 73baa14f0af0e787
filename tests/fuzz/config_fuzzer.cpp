// libFuzzer target for viewswitch's config.xml reader: any text must read without a fault into
// values both viewers can show, the movie a bare file name beside the page, and a byte order mark
// in front must change nothing.
#include "FuzzCheck.h"
#include "viewswitch/ConfigValues.h"

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

using namespace veltrona::html5;

namespace {

bool Within(double v, double lo, double hi) {
    return std::isfinite(v) && v >= lo && v <= hi;
}

bool Same(const ConfigValues& a, const ConfigValues& b) {
    return a.smooth == b.smooth && a.movie == b.movie && a.fov == b.fov && a.yaw == b.yaw &&
           a.pitch == b.pitch && a.tilt == b.tilt && a.controls == b.controls &&
           a.volume == b.volume && a.stageColor == b.stageColor && a.bufferStart == b.bufferStart &&
           a.bufferPlay == b.bufferPlay && a.viewMode == b.viewMode &&
           a.panningMode == b.panningMode && a.balance == b.balance && a.zoomMax == b.zoomMax;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const ConfigValues c = ReadConfigValues(text);
    CHECK(Within(c.zoomMax, MinFov, MaxZoomLimit));
    CHECK(Within(c.fov, MinFov, c.zoomMax));
    CHECK(std::isfinite(c.yaw));
    CHECK(Within(c.pitch, -90, 90) && Within(c.tilt, 1, 90));
    CHECK(Within(c.volume, 0, 100) && Within(c.balance, 0, 100));
    CHECK(c.stageColor <= 0xFFFFFF);
    CHECK(Within(c.bufferStart, 0.1, 1e300) && Within(c.bufferPlay, 0.1, 1e300));
    CHECK((c.viewMode == 0 || c.viewMode == 1) && (c.panningMode == 0 || c.panningMode == 1));
    CHECK(c.movie.find_first_of("/\\") == std::string::npos);
    CHECK(c.movie != "." && c.movie != "..");
    CHECK(Same(ReadConfigValues("\xEF\xBB\xBF" + std::string(text)), c));
    return 0;
}
