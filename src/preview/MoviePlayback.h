// The player behind the preview: a movie file decoded and played with its sound, its newest
// frame kept for the screen. Made by the media module (Qt Multimedia over GStreamer) when the
// first movie is loaded; the preview widget knows it only through this interface.
#pragma once

#include <QImage>
#include <QString>
#include <QtGlobal>
#include <functional>

class QAudioOutput;
class QMediaPlayer;
class QVideoSink;

namespace veltrona {

// A frame waiting to be shown: turns it into an RGB picture (VideoFrameImage), reusing the
// picture it is given where it can.
using PendingFrame = std::function<QImage(QImage&& reuse)>;

// What the player tells, always on the GUI thread.
struct MoviePlaybackEvents {
    std::function<void()> playingChanged;
    std::function<void(qint64 ms)> durationChanged;
    std::function<void(qint64 ms)> positionChanged;
    // The movie cannot be played; the player's reason (possibly empty).
    std::function<void(const QString& reason)> failed;
    // A new frame waits (told once until it is taken).
    std::function<void()> frameArrived;
};

class MoviePlayback {
public:
    virtual ~MoviePlayback() = default;

    // Plays a movie file from its start, replacing the one before.
    virtual void play(const QString& filePath) = 0;
    virtual void resume() = 0;
    virtual void pause() = 0;
    virtual void stop() = 0;
    virtual bool playing() const = 0;
    virtual QString filePath() const = 0;
    virtual qint64 position() const = 0;
    virtual qint64 duration() const = 0;
    virtual void setPosition(qint64 ms) = 0;
    virtual void setVolume(float volume) = 0;
    // The newest frame not yet taken; an empty function when there is none.
    virtual PendingFrame takeFrame() = 0;

    // The Qt Multimedia objects behind it (tests and screenshots look at them).
    virtual QMediaPlayer* mediaPlayer() const = 0;
    virtual QAudioOutput* audioOutput() const = 0;
    virtual QVideoSink* videoSink() const = 0;
};

} // namespace veltrona
