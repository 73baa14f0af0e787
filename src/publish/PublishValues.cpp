/*
 * Turns the options and the two paths into the values of one publish. Two switches map option
 * group numbers to the wmode and quality words. The path helpers split and join paths at "/".
 * DerivePublishValues fills every field and takes the page size from the size table unless a
 * usable custom size overrides it.
 */
#include "PublishValues.h"

#include "SizeTable.h"
#include "options/Blanks.h"
#include "options/NumberText.h"
#include "options/OptionValues.h"
#include "options/WindowSizes.h"

namespace veltrona {

namespace {

std::string WmodeText(int optimize) {
    switch (optimize) {
    case 2:
        return "direct";
    case 3:
        return "gpu";
    default: // 1, or no box of the group on
        return "none";
    }
}

std::string QualityText(int htmlQuality) {
    switch (htmlQuality) {
    case 1:
        return "low";
    case 2:
        return "medium";
    case 4:
        return "best";
    default: // 3, or no box of the group on
        return "high";
    }
}

} // namespace

std::string FolderOfPath(const std::string& path) {
    const auto slash = path.rfind('/');
    if (slash == std::string::npos)
        return {};
    std::string folder = path.substr(0, slash + 1);
    // Trailing slashes are stripped, but one is kept when it is all that is left: "/a/b.html"
    // gives "/a", "/b.html" gives "/", "a//b" gives "a".
    while (folder.size() > 1 && folder.back() == '/')
        folder.pop_back();
    return folder;
}

std::string FileNameOfPath(const std::string& path) {
    const auto slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

std::string PathInFolder(const std::string& folder, const std::string& name) {
    if (folder.empty())
        return name;
    // A folder that already ends in "/" gets no second one, so "/" and "x.html" make "/x.html".
    if (folder.back() == '/')
        return folder + name;
    return folder + "/" + name;
}

PublishValues DerivePublishValues(const OptionSet& options, const std::string& moviePath,
                                  const std::string& pagePath) {
    PublishValues v;
    v.moviePath = TrimBlanks(moviePath);
    v.movieFileName = FileNameOfPath(v.moviePath);
    v.pagePath = pagePath;
    v.outputFolder = FolderOfPath(pagePath);
    v.sizeNumber = options.windowSize;
    // A player number outside 1..PlayerTargetCount falls back to 1, so target is always in range.
    v.target = options.flashPlayer >= 1 && options.flashPlayer <= PlayerTargetCount
                   ? options.flashPlayer
                   : 1;
    v.wmode = WmodeText(options.optimize);
    v.quality = QualityText(options.htmlQuality);

    // An unselected or out-of-range size number gives empty width and height here; PublishProblem
    // refuses such a publish.
    const PageSize size = SizeForWindowNumber(v.sizeNumber);
    v.width = size.width;
    v.height = size.height;
    // The custom size changes only the page; the viewer is still chosen by the size number.
    if (options.htmlCustomSize && ReadNumber(options.customWidth) > 0 &&
        ReadNumber(options.customHeight) > 0) {
        // The trimmed texts are kept, not the numbers read from them: " 800 " is written as "800".
        v.width = TrimBlanks(options.customWidth);
        v.height = TrimBlanks(options.customHeight);
    }

    v.title = options.htmlTitle;
    v.border = options.blackBorder;
    v.includeEmulator = options.includeEmulator;
    v.includeHtml5 = options.includeHtml5;
    v.tilt = RoundHalfEven(VerticalLimitDegrees(options));
    v.pitch = RoundHalfEven(PitchDegrees(options));
    return v;
}

} // namespace veltrona
