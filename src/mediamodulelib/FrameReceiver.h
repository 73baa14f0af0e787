// Takes the movie's frames from the player and keeps only the newest one for the screen.
//
// The player's GStreamer sink hands each frame over by waiting, at most 300 ms, for the thread
// its video sink belongs to; when the handing-over is still running after that time, the sink
// reports a failure and the whole pipeline stops with "Internal data stream error". A video sink
// on the GUI thread would tie playback to the GUI: a slow frame drawn there, or a busy machine,
// stops the movie. So the sink lives on a thread of its own that does nothing but take frames:
// each new frame replaces the one that waits, and the GUI is told once until it takes it. Frames
// the GUI has no time for are dropped; the decoder is never held up.
#pragma once

#include <QMutex>
#include <QObject>
#include <QThread>
#include <QVideoFrame>

class QVideoSink;

namespace veltrona {

class FrameReceiver : public QObject {
    Q_OBJECT
public:
    explicit FrameReceiver(QObject* parent = nullptr);
    // Give the player another sink (or none) before the receiver goes.
    ~FrameReceiver() override;

    // The sink to give the player. It belongs to the receiver's thread: its signals arrive
    // there.
    QVideoSink* sink() const { return m_sink; }

    // The newest frame not yet taken (an invalid frame when there is none). GUI thread.
    QVideoFrame takeFrame();

signals:
    // A frame waits; sent once until it is taken, on the receiver's own (GUI) thread.
    void frameArrived();

private:
    void receive(const QVideoFrame& frame);

    QThread m_thread;
    QVideoSink* m_sink = nullptr;
    QMutex m_mutex;
    QVideoFrame m_newest;
    bool m_told = false;
};

} // namespace veltrona
