// The functions of the program's media module (platform/ProgramModule.h), as its users call
// them. Each loads the module on its first use; when it cannot be loaded, each says so in the
// way its caller reports a failure.
#pragma once

#include "media/MovieConversion.h"
#include "media/MovieFacts.h"

#include <QString>
#include <QUrl>
#include <filesystem>
#include <string>

class QObject;

namespace veltrona {

class MoviePlayback;
struct MoviePlaybackEvents;

namespace mediamodule {

// The table the module exports (as "veltrona_media_functions").
struct Functions {
    std::string (*convertMovie)(const media::ConversionRequest&, const media::ConversionProgress&);
    MovieFacts (*readMovieFacts)(const std::filesystem::path&, int timeoutSeconds);
    std::string (*movieFactsText)(const MovieFacts&, const std::string& fileName);
    // A player that tells its events to the given functions; the caller owns it.
    MoviePlayback* (*makePlayback)(const MoviePlaybackEvents& events);
    // Serves the page fileName of folder, and what it needs, on the loopback address
    // (webserver/LocalWebServer.h), the server a child of parent; nullptr when no port could be
    // opened. url: the address of fileName there.
    QObject* (*servePage)(const QString& folder, const QString& fileName, QObject* parent,
                          QUrl* url);
};

// The module's functions; nullptr and the reason when it cannot be loaded.
const Functions* Load(QString* problem = nullptr);

// As media::ConvertMovie; the reason when the module cannot be loaded.
std::string ConvertMovie(const media::ConversionRequest& request,
                         const media::ConversionProgress& progress);
// As ReadMovieFacts; unreadable, with the reason, when the module cannot be loaded.
MovieFacts ReadMovieFacts(const std::filesystem::path& file, int timeoutSeconds = 15);
// As MovieFactsText.
std::string MovieFactsText(const MovieFacts& facts, const std::string& fileName);

} // namespace mediamodule

} // namespace veltrona
