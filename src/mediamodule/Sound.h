// Sounds of the program: WAV resources played from memory, asynchronously, by the media module.
#pragma once

#include <QString>
#include <functional>

namespace veltrona::mediamodule {

// Plays the WAV resource of that name and type ("tick", "sound3") and returns at once; a new
// sound cuts off one still playing. Without the resource, the module or an audio device nothing
// plays and nothing is reported.
void PlayResourceSound(const QString& name, const QString& type);

// Test seam: while set, every request goes to the recorder instead of the audio device.
void SetSoundRecorder(std::function<void(const QString& name, const QString& type)> recorder);

} // namespace veltrona::mediamodule
