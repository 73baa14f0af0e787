// The media module's exports: the table of mediamodule::Functions and the sound player that
// platform::PlayResourceSound calls.
#include "MediaModule.h"
#include "media/MovieFactsText.h"
#include "preview/MediaPlayback.h"
#include "webserver/LocalWebServer.h"

#include <QCoreApplication>
#include <QPointer>
#include <QSoundEffect>

namespace veltrona::mediamodule {

namespace {

MoviePlayback* MakePlayback(const MoviePlaybackEvents& events) {
    return MakeMediaPlayback(events).release();
}

QObject* ServePage(const QString& folder, const QString& fileName, QObject* parent, QUrl* url) {
    auto server = webserver::LocalWebServer::Start(folder, fileName, parent);
    if (!server)
        return nullptr;
    if (url)
        *url = server->urlOf(fileName);
    return server.release();
}

// One sound player for the whole program, so that a new sound cuts off the one still playing.
// It belongs to the application object and ends with it.
QSoundEffect* TheEffect() {
    static QPointer<QSoundEffect> effect;
    if (!effect)
        effect = new QSoundEffect(QCoreApplication::instance());
    return effect;
}

} // namespace

} // namespace veltrona::mediamodule

extern "C" {

__attribute__((
    visibility("default"))) extern const veltrona::mediamodule::Functions veltrona_media_functions;
const veltrona::mediamodule::Functions veltrona_media_functions = {
    .convertMovie = &veltrona::media::ConvertMovie,
    .readMovieFacts = &veltrona::ReadMovieFacts,
    .movieFactsText = &veltrona::MovieFactsText,
    .makePlayback = &veltrona::mediamodule::MakePlayback,
    .servePage = &veltrona::mediamodule::ServePage,
};

// Plays a sound resource ("qrc:/res/...") and returns at once; loading and playing run in the
// background, and without an audio device the sound stays silent.
__attribute__((visibility("default"))) void veltrona_play_sound(const QUrl& source) {
    QSoundEffect* effect = veltrona::mediamodule::TheEffect();
    effect->stop();
    if (effect->source() != source)
        effect->setSource(source);
    effect->play();
}

} // extern "C"
