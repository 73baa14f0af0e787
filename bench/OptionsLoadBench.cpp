// Time of reading an options file against its size, for texts built to make a careless tag
// search slow: opening tags without closing tags, and a closing tag that almost matches again and
// again. Prints, for each text, the time at 1, 2, 4 and 8 MiB and the ratio to the previous size;
// ratios near 2 mean linear time. Times are processor time, so a busy machine does not skew them.
// Usage: options-load-bench
#include "options/OptionsFile.h"

#include <cstdio>
#include <ctime>
#include <string>

using namespace veltrona;

namespace {

std::string Repeat(const std::string& unit, std::size_t size) {
    std::string s;
    s.reserve(size + unit.size());
    while (s.size() < size)
        s += unit;
    return s;
}

double MillisecondsToLoad(const std::string& text) {
    double best = 1e300;
    for (int run = 0; run < 3; ++run) {
        OptionSet o = StartOptions("/cwd");
        const std::clock_t start = std::clock();
        ApplyOptionsText(text, o, "/cwd");
        const double took = 1000.0 * static_cast<double>(std::clock() - start) / CLOCKS_PER_SEC;
        if (took < best)
            best = took;
        if (o.windowSize == 12345) // keeps the call from being optimised away
            std::puts("");
    }
    return best;
}

} // namespace

int main() {
    const struct {
        const char* name;
        std::string (*make)(std::size_t);
    } texts[] = {
        {"opening tags only", [](std::size_t n) { return Repeat("<WINDOW><ZOOM><SAVEDIR>", n); }},
        {"near-miss closing tags",
         [](std::size_t n) { return "<HTMLTITLE>" + Repeat("</HTMLTITLE", n); }},
        {"near-miss opening tags", [](std::size_t n) { return Repeat("<STARTBUFFERINGTIM<", n); }},
        {"angle brackets", [](std::size_t n) { return Repeat("<", n); }},
        {"long numbers",
         [](std::size_t n) {
             return "<WINDOW>" + Repeat("7", n / 2) + "</WINDOW><ZOOM>0." + Repeat("0", n / 2) +
                    "1";
         }},
        {"saved file in a long title",
         [](std::size_t n) {
             OptionSet o = StartOptions("/cwd");
             o.htmlTitle = Repeat("title ", n);
             return FormatOptionsFile(o);
         }},
    };
    std::printf("%-28s %10s %10s %10s %10s   ratios\n", "text", "1 MiB ms", "2 MiB ms", "4 MiB ms",
                "8 MiB ms");
    for (const auto& t : texts) {
        double ms[4];
        for (int i = 0; i < 4; ++i)
            ms[i] = MillisecondsToLoad(t.make((std::size_t{1} << 20) << i));
        std::printf("%-28s %10.2f %10.2f %10.2f %10.2f   %.2f %.2f %.2f\n", t.name, ms[0], ms[1],
                    ms[2], ms[3], ms[1] / ms[0], ms[2] / ms[1], ms[3] / ms[2]);
    }
    return 0;
}
