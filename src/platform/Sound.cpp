#include "Sound.h"

#include "Resources.h"

#include <QCoreApplication>
#include <QPointer>
#include <QSoundEffect>
#include <QUrl>

namespace veltrona::platform {

namespace {

std::function<void(const QString&, const QString&)>& Recorder() {
    static std::function<void(const QString&, const QString&)> recorder;
    return recorder;
}

// One player for the whole program, so that a new sound cuts off the one still playing. It
// belongs to the application object and ends with it.
QSoundEffect* TheEffect() {
    static QPointer<QSoundEffect> effect;
    if (!effect)
        effect = new QSoundEffect(QCoreApplication::instance());
    return effect;
}

} // namespace

void SetSoundRecorder(std::function<void(const QString& name, const QString& type)> recorder) {
    Recorder() = std::move(recorder);
}

void PlayResourceSound(const QString& name, const QString& type) {
    if (Recorder()) {
        Recorder()(name, type);
        return;
    }
    if (!QCoreApplication::instance())
        return;
    // The WAV bytes are played from the program's own resources in memory. Loading and playing
    // run in the background: without an audio device the effect stays silent and the call still
    // returns at once.
    const QString path = ResourcePath(type, name);
    if (path.isEmpty())
        return;
    const QUrl source(QStringLiteral("qrc") + path);
    QSoundEffect* effect = TheEffect();
    effect->stop();
    if (effect->source() != source)
        effect->setSource(source);
    effect->play();
}

} // namespace veltrona::platform
