// The values that one publish derives from the options, the movie path and the page path. Each is
// computed once here and used by the page, the viewer configuration and the folder writer.
#pragma once

#include "options/OptionSet.h"

#include <string>

namespace veltrona {

struct PublishValues {
    std::string moviePath;     // the movie path with blanks removed at both ends
    std::string movieFileName; // what follows the movie path's last "/"
    std::string pagePath;      // the HTML page, as chosen
    std::string outputFolder;  // the page path up to its last "/", without trailing "/"
    int sizeNumber = 0;        // n: the window size, 1..13 (0 when none is selected)
    int target = 1;            // t: 1 Flash Player, 2 AIR standard, 3 AIR for Android, 4 Flash Lite
    std::string wmode;         // "none", "direct" or "gpu"
    std::string quality;       // "low", "medium", "high" or "best"
    std::string width;         // page width text (size table or custom field)
    std::string height;        // page height text
    std::string title;         // the page title, as typed
    bool border = true;        // the black frame around the viewer
    bool includeEmulator = false; // the folder carries the Flash emulator, the page loads it
    bool includeHtml5 = false;    // the folder also gets the HTML5 page and the selector page
    long long tilt = 90;          // the vertical limit in whole degrees
    long long pitch = 0;          // the start pitch in whole degrees

    bool operator==(const PublishValues&) const = default;
};

PublishValues DerivePublishValues(const OptionSet& options, const std::string& moviePath,
                                  const std::string& pagePath);

// The folder of a path: the text up to its last "/", trailing "/" removed ("/" for a file at the
// root, empty when the path has no "/").
std::string FolderOfPath(const std::string& path);

// The file name of a path: the text after its last "/" (the whole text when it has none).
std::string FileNameOfPath(const std::string& path);

// A file of the output folder: folder + "/" + name (just the name when the folder is empty).
std::string PathInFolder(const std::string& folder, const std::string& name);

} // namespace veltrona
