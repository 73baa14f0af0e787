// libFuzzer target for the options file reader: any bytes must load without a fault into texts
// that are valid UTF-8, and what the saver then writes must load back to the same options (texts
// holding "<" and other options' tags too) and be written again unchanged.
#include "FuzzCheck.h"
#include "options/OptionsFile.h"
#include "options/Utf8Text.h"

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

using namespace veltrona;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const std::string cwd = "/fuzz/cwd";

    OptionSet loaded = StartOptions("/start");
    ApplyOptionsText(text, loaded, cwd);

    // Whatever was read is a state the window can show.
    CHECK(loaded.windowSize >= 0 && loaded.windowSize <= 13);
    CHECK(loaded.zoomValue >= 0 && loaded.zoomValue <= 10);
    CHECK(loaded.viewMode >= 0 && loaded.viewMode <= 2);
    CHECK(loaded.flashPlayer >= 1 && loaded.flashPlayer <= 4);
    CHECK(loaded.optimize >= 1 && loaded.optimize <= 3);
    CHECK(loaded.htmlQuality >= 1 && loaded.htmlQuality <= 4);
    CHECK(loaded.zoomMax > 0);
    CHECK(loaded.htmlBgColor <= 0xFFFFFF && loaded.blackAreaColor <= 0xFFFFFF);
    CHECK(!loaded.loadDir.empty() && !loaded.saveDir.empty());
    CHECK(IsValidUtf8(loaded.htmlTitle) && IsValidUtf8(loaded.bufferingTime));
    CHECK(IsValidUtf8(loaded.loadDir) && IsValidUtf8(loaded.saveDir));

    const std::string written = FormatOptionsFile(loaded);
    CHECK(written.starts_with("Generatad by Veltrona Flash Internet Publisher, d'not edit!\r\n"));
    // The folders always, then the options written only when they are on, a line each.
    CHECK(written.find("\r\n<SAVEDIR>") != std::string::npos && written.ends_with(">\r\n"));

    OptionSet expected = loaded;
    // The buffering time comes back as the number written on its own line (a title before it
    // may hold the same tags).
    const auto bufferingLine = written.find("\r\n<STARTBUFFERINGTIME>");
    CHECK(bufferingLine != std::string::npos);
    const auto bufferingStart = bufferingLine + 22;
    const auto bufferingEnd = written.find("</STARTBUFFERINGTIME>\r\n", bufferingStart);
    CHECK(bufferingEnd != std::string::npos);
    expected.bufferingTime = written.substr(bufferingStart, bufferingEnd - bufferingStart);
    // A view mode, panning mode or balance beyond its list leaves no selection, which is saved
    // as 0 and read back as the first item.
    for (int OptionSet::*list :
         {&OptionSet::viewMode, &OptionSet::panningMode, &OptionSet::audioPanning})
        if (expected.*list == 0)
            expected.*list = 1;

    OptionSet again = StartOptions("/elsewhere");
    ApplyOptionsText(written, again, cwd);
    CHECK(again == expected);
    // From there on saving and loading change nothing.
    const std::string rewritten = FormatOptionsFile(again);
    OptionSet third = StartOptions("/third");
    ApplyOptionsText(rewritten, third, cwd);
    CHECK(third == again);
    CHECK(FormatOptionsFile(third) == rewritten);
    return 0;
}
