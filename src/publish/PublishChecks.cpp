/*
 * Lists the files a publish writes and refuses the values that would spoil one of them, before
 * anything is written. OutputFiles builds that list from the publish values. PublishProblem checks
 * the window size, then the movie's file name, then walks the same list for a name used twice.
 * IsCustomSizeText is the filter for the custom width and height fields.
 */
#include "PublishChecks.h"

#include "AirDescriptor.h"
#include "EmulatorFiles.h"
#include "ViewerCatalogue.h"
#include "ViewerConfig.h"
#include "options/Utf8Text.h"
#include "options/WindowSizes.h"

#include <algorithm>

namespace veltrona {

namespace {

// XML 1.0 carries no control character but tab, CR and LF, and a parser turns those into blanks
// or line ends: a file name must hold none of them to come back as written.
bool HoldsControlCharacter(std::string_view name) {
    // Bytes are tested one by one, so tab, CR and LF fall under the 0x20 bound as well.
    return std::any_of(name.begin(), name.end(),
                       [](char ch) { return static_cast<unsigned char>(ch) < 0x20; }) ||
           name.find("\xEF\xBF\xBE") != std::string_view::npos || // U+FFFE
           name.find("\xEF\xBF\xBF") != std::string_view::npos;   // U+FFFF
}

} // namespace

std::vector<OutputFile> OutputFiles(const PublishValues& v) {
    std::vector<OutputFile> files = {
        {ViewerFileName, "the viewer"},
        {v.movieFileName, "the movie copy"},
    };
    if (AirDescriptor(v.target))
        files.push_back({AirDescriptorFileName, "the AIR descriptor"});
    // Only the last part of the page path counts, since every output is named within one folder.
    files.push_back({FileNameOfPath(v.pagePath), "the page"});
    files.push_back({ViewerConfigFileName, "the viewer configuration"});
    // The emulator's folder name counts as one output name, so a movie named like it is caught as
    // a clash.
    if (v.includeEmulator)
        files.push_back({EmulatorFolderName, "the Flash emulator's folder"});
    return files;
}

std::optional<std::string> PublishProblem(const PublishValues& v) {
    if (v.sizeNumber < 1 || v.sizeNumber > WindowSizeCount)
        return "No window size is chosen. Choose one in the \"Window Size\" list and publish "
               "again.";
    if (!IsValidUtf8(v.movieFileName))
        return "The movie's file name is not valid UTF-8 text, so config.xml cannot name it. "
               "Rename the movie and publish again.";
    // Tested after UTF-8 validity, so a name failing both gets the UTF-8 message.
    if (HoldsControlCharacter(v.movieFileName))
        return "The movie's file name holds control characters, which config.xml cannot carry. "
               "Rename the movie and publish again.";
    const std::vector<OutputFile> files = OutputFiles(v);
    // Each pair is compared once, and the first clash in list order is reported: a movie named
    // orbview.swf clashes with the viewer.
    for (std::size_t i = 0; i < files.size(); ++i)
        for (std::size_t k = i + 1; k < files.size(); ++k)
            if (files[i].name == files[k].name)
                return "Two files of the publish would be named " + files[i].name + ": " +
                       files[i].role + " and " + files[k].role +
                       ". One would overwrite the other. Rename the movie and publish again.";
    return std::nullopt;
}

// Empty text passes, since both tests hold on it; "12345" passes, "123456" and "12a" do not.
bool IsCustomSizeText(std::string_view text) {
    return text.size() <= CustomSizeDigits &&
           std::all_of(text.begin(), text.end(), [](char ch) { return ch >= '0' && ch <= '9'; });
}

} // namespace veltrona
