// The functions of the program's media module (src/mediamodulelib builds it), as its users call
// them. Each loads the module on its first use, from the program's own folder only; a module of
// another build is refused with words. When it cannot be loaded, each says so in the way its
// caller reports a failure.
#pragma once

#include "media/MovieConversion.h"
#include "media/MovieFacts.h"
#include "options/ProgramVersion.h"

#include <QString>
#include <QUrl>
#include <cstdint>
#include <filesystem>
#include <string>

class QObject;

namespace veltrona {

class MoviePlayback;
struct MoviePlaybackEvents;

namespace mediamodule {

// What opens the table: the program build the module belongs to and the revision of the table's
// layout. The programs take only a module whose stamp is their own, so that a module left from
// another build or another program is refused before one of its functions is called.
struct ModuleStamp {
    char build[16] = {}; // ProgramBuild, "045.01"
    uint32_t revision = 0;
    uint32_t tableSize = 0; // sizeof(Functions)
};
// Raised whenever the table's functions change.
inline constexpr uint32_t FunctionsRevision = 4;

// The table the module exports (as "veltrona_media_functions").
struct Functions {
    ModuleStamp stamp;
    Done (*convertMovie)(const media::ConversionRequest&, const media::ConversionProgress&,
                         const media::PictureChange&);
    Outcome<MovieFacts> (*readMovieFacts)(const std::filesystem::path&, int timeoutSeconds);
    std::string (*movieFactsText)(const Outcome<MovieFacts>&, const std::string& fileName);
    // A player that tells its events to the given functions; the caller owns it.
    MoviePlayback* (*makePlayback)(const MoviePlaybackEvents& events);
    // Serves the page fileName of folder, and what it needs, on the loopback address
    // (webserver/LocalWebServer.h), the server a child of parent; nullptr when no port could be
    // opened. url: the address of fileName there.
    QObject* (*servePage)(const QString& folder, const QString& fileName, QObject* parent,
                          QUrl* url);
    // Plays a sound resource ("qrc:/res/...") and returns at once; loading and playing run in
    // the background, and without an audio device the sound stays silent.
    void (*playSound)(const QUrl& source);
};

// The stamp of this build: what the module puts in its table, and what the programs expect.
constexpr ModuleStamp OwnStamp() {
    ModuleStamp stamp;
    for (size_t i = 0; i + 1 < sizeof stamp.build && ProgramBuild[i] != 0; ++i)
        stamp.build[i] = ProgramBuild[i];
    stamp.revision = FunctionsRevision;
    stamp.tableSize = sizeof(Functions);
    return stamp;
}

// The module's functions; nullptr and the reason when it cannot be loaded.
const Functions* Load(QString* problem = nullptr);
// The functions of the module file moduleFile, loaded now; nullptr and the reason when it
// cannot be loaded, is no media module of this program or has another stamp.
const Functions* LoadFrom(const QString& moduleFile, QString* problem);

// As media::ConvertMovie; fails with the reason when the module cannot be loaded.
Done ConvertMovie(const media::ConversionRequest& request,
                  const media::ConversionProgress& progress,
                  const media::PictureChange& picture = {});
// As ReadMovieFacts; fails with the reason when the module cannot be loaded.
Outcome<MovieFacts> ReadMovieFacts(const std::filesystem::path& file, int timeoutSeconds = 15);
// As MovieFactsText; the failure's reason when the module cannot be loaded.
std::string MovieFactsText(const Outcome<MovieFacts>& facts, const std::string& fileName);

} // namespace mediamodule

} // namespace veltrona
