// Writing the files of one publish into the output folder, all or nothing: the viewer, the movie
// copy (or its FLV rendition for the Flash emulator), the AIR descriptor, the page, config.xml,
// with the emulator option the emulator's files in ruffle/, and with the HTML5 option the HTML5
// page, orbview.js, the movie as MP4 and the selector page. Used by the desktop program and by
// the command-line publisher alike.
#pragma once

#include "EmulatorFolder.h"
#include "options/OptionSet.h"
#include "platform/FileCopy.h"
#include "platform/Files.h"
#include "publish/PublishValues.h"

#include <string>
#include <type_traits>
#include <utility>
#include <vector>

namespace veltrona {

struct PublishResult {
    Done done; // a failure names no file when the values were refused; a cancel names the movie
    bool folderChanged = false; // a failure after some files were already put in place
    // What a successful publish wrote differently from the movie: whole sentences, in plain
    // words (an FLV rendition that cannot carry the movie's turn ...).
    std::vector<std::string> warnings{};

    bool succeeded() const { return done.ok(); }
};

// The long steps of a publish, each told to its function: the movie copy (or the rendition),
// then the making of the HTML5 movie. One function may be given for both.
struct PublishProgress {
    platform::CopyProgress movie;
    platform::CopyProgress html5Movie;

    PublishProgress() = default;
    PublishProgress(platform::CopyProgress movieStep, platform::CopyProgress html5Step)
        : movie(std::move(movieStep)), html5Movie(std::move(html5Step)) {}
    template <typename Function>
    requires std::is_constructible_v<platform::CopyProgress, Function>
    PublishProgress(Function both) : movie(both), html5Movie(std::move(both)) {}
};

// Checks the values (PublishProblem) and every file's place, then writes every file of the
// publish whole into the locked output folder and puts them in place together. Until that last
// step, a failure or a cancel of the movie copy leaves the folder exactly as it was. A movie
// that already lies in the output folder is left as it is. The progress functions see the movie
// copy (or the rendition), then the making of the HTML5 movie, and may cancel either. With the
// emulator option the emulator's files come from emulatorSource.
PublishResult WritePublishFolder(const OptionSet& options, const PublishValues& values,
                                 const PublishProgress& progress = {},
                                 const QString& emulatorSource = EmulatorSourceFolder());

// The file name in the folder of the page that Publish/Test and --open show: the selector page
// when the publish writes the HTML5 files (it leads each browser to the page that plays there),
// the page itself otherwise.
QString PageToShow(const PublishValues& values);

} // namespace veltrona
