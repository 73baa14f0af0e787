// The media module's one export: the table of mediamodule::Functions, opened by its stamp.
#include "MediaPlayback.h"
#include "media/MovieFactsText.h"
#include "mediamodule/MediaModule.h"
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
    auto started = webserver::LocalWebServer::Start(folder, fileName, parent);
    if (!started)
        return nullptr;
    if (url)
        *url = (*started)->urlOf(fileName);
    return started->release();
}

// One sound player for the whole program, so that a new sound cuts off the one still playing.
// It belongs to the application object and ends with it.
QSoundEffect* TheEffect() {
    static QPointer<QSoundEffect> effect;
    if (!effect)
        effect = new QSoundEffect(QCoreApplication::instance());
    return effect;
}

// Plays a sound resource and returns at once, cutting off the sound before.
void PlaySound(const QUrl& source) {
    QSoundEffect* effect = TheEffect();
    effect->stop();
    if (effect->source() != source)
        effect->setSource(source);
    effect->play();
}

} // namespace

} // namespace veltrona::mediamodule

extern "C" {

__attribute__((
    visibility("default"))) extern const veltrona::mediamodule::Functions veltrona_media_functions;
const veltrona::mediamodule::Functions veltrona_media_functions = {
    .stamp = veltrona::mediamodule::OwnStamp(),
    .convertMovie = &veltrona::media::ConvertMovie,
    .readMovieFacts = &veltrona::ReadMovieFacts,
    .movieFactsText = &veltrona::MovieFactsText,
    .makePlayback = &veltrona::mediamodule::MakePlayback,
    .servePage = &veltrona::mediamodule::ServePage,
    .playSound = &veltrona::mediamodule::PlaySound,
};

} // extern "C"
