// The viewer's coloured test movies (tests/browser/pattern.mjs), made at test time, with the
// facts the script writes beside them: sizes, the band's latitude and the pattern colours.
#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace veltrona::fixtures {

struct TestPattern {
    std::string folder;                            // holds sphere.flv and band.flv
    std::map<std::string, std::vector<int>> facts; // "colour yaw0" -> 255 0 0, "movie band" -> w h
    std::map<std::string, std::vector<std::uint8_t>> frames; // first frames, 8-bit RGBA

    std::string moviePath(const std::string& movie) const { return folder + "/" + movie + ".flv"; }
    // The name of the pattern colour a 0xRRGGBB pixel shows ("yaw0", "top" ...), or nothing.
    std::optional<std::string> name(std::uint32_t rgb) const;
};

// Runs the pattern script into the folder (made if missing). Returns nothing and says why in
// *reason when node or ffmpeg is missing or the script fails.
std::optional<TestPattern> MakeTestPattern(const std::string& folder, std::string* reason);

} // namespace veltrona::fixtures
