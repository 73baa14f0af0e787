#include "Sound.h"

namespace veltrona::platform {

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
    // Playing through the audio device comes with the command handling of the main window.
}

} // namespace veltrona::platform
