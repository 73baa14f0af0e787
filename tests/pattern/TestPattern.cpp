/*
 * Runs the pattern script with node into the folder, then reads pattern.txt into facts, keyed by
 * each line's kind plus a name for colour and movie lines, and loads the raw sphere and band
 * frames; name() matches a pixel against the colour facts.
 */
#include "TestPattern.h"

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <sstream>

namespace veltrona::fixtures {

std::optional<std::string> TestPattern::name(std::uint32_t rgb) const {
    // at() throws std::out_of_range when pattern.txt had no tolerance line.
    const int tolerance = facts.at("tolerance")[0];
    for (const auto& [key, c] : facts) {
        if (key.rfind("colour ", 0) != 0)
            continue;
        // Sum of per-channel differences: 0xFA0000 against 255 0 0 gives 5.
        const int d = std::abs(int(rgb >> 16 & 255) - c[0]) + std::abs(int(rgb >> 8 & 255) - c[1]) +
                      std::abs(int(rgb & 255) - c[2]);
        // The first colour within tolerance, in the map's key order, wins.
        if (d <= tolerance)
            return key.substr(7);
    }
    return std::nullopt;
}

std::optional<TestPattern> MakeTestPattern(const std::string& folder, std::string* reason) {
#ifndef VELTRONA_NODE
    (void)folder;
    *reason = "node is not installed: the test pattern cannot be made";
    return std::nullopt;
#else
    const std::string command = std::string("\"") + VELTRONA_NODE + "\" \"" +
                                VELTRONA_PATTERN_SCRIPT + "\" \"" + folder + "\"";
    if (std::system(command.c_str()) != 0) {
        *reason = "the test pattern script failed: " + command;
        return std::nullopt;
    }
    TestPattern p;
    p.folder = folder;
    std::ifstream facts(folder + "/pattern.txt");
    for (std::string line; std::getline(facts, line);) {
        std::istringstream in(line);
        std::string kind, name;
        in >> kind;
        // So "colour yaw0 255 0 0" becomes key "colour yaw0" with 255 0 0; values stop at the
        // first non-integer.
        if (kind == "colour" || kind == "movie")
            in >> name, kind += " " + name;
        for (int v; in >> v;)
            p.facts[kind].push_back(v);
    }
    for (const char* movie : {"sphere", "band"}) {
        std::ifstream in(folder + "/" + movie + ".rgba", std::ios::binary);
        // A missing .rgba file leaves an empty frame instead of failing.
        p.frames[movie].assign(std::istreambuf_iterator<char>(in), {});
    }
    return p;
#endif
}

} // namespace veltrona::fixtures
