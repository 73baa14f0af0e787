#include "Sound.h"

#include "MediaModule.h"
#include "platform/Resources.h"

#include <QCoreApplication>
#include <QUrl>

namespace veltrona::mediamodule {

namespace {

std::function<void(const QString&, const QString&)>& Recorder() {
    static std::function<void(const QString&, const QString&)> recorder;
    return recorder;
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
    // The WAV bytes are played from the program's own resources in memory, by the media
    // module. Loading and playing run in the background: without an audio device (or the
    // module) the sound stays silent and the call still returns at once.
    const QString path = platform::ResourcePath(type, name);
    if (path.isEmpty())
        return;
    if (const Functions* f = Load())
        f->playSound(QUrl(QStringLiteral("qrc") + path));
}

} // namespace veltrona::mediamodule
