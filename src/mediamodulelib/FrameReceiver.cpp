#include "FrameReceiver.h"

#include <QVideoSink>
#include <utility>

namespace veltrona {

FrameReceiver::FrameReceiver(QObject* parent) : QObject(parent) {
    m_thread.setObjectName(QStringLiteral("preview frames"));
    m_sink = new QVideoSink;
    // The player makes the sink's GStreamer half when it is given the sink, in the sink's thread:
    // move the sink before then.
    m_sink->moveToThread(&m_thread);
    connect(
        m_sink, &QVideoSink::videoFrameChanged, m_sink,
        [this](const QVideoFrame& frame) { receive(frame); }, Qt::DirectConnection);
    m_thread.start();
}

FrameReceiver::~FrameReceiver() {
    // The sink goes in its own thread, then the thread.
    QMetaObject::invokeMethod(
        m_sink, [sink = m_sink] { delete sink; }, Qt::BlockingQueuedConnection);
    m_thread.quit();
    m_thread.wait();
}

void FrameReceiver::receive(const QVideoFrame& frame) {
    // The empty frame the player sends when it stops is not shown: the last picture stays.
    if (!frame.isValid())
        return;
    QVideoFrame replaced; // let go of outside the lock
    bool tell = false;
    {
        QMutexLocker lock(&m_mutex);
        replaced = std::exchange(m_newest, frame);
        tell = !std::exchange(m_told, true);
    }
    if (tell)
        QMetaObject::invokeMethod(this, &FrameReceiver::frameArrived, Qt::QueuedConnection);
}

QVideoFrame FrameReceiver::takeFrame() {
    QMutexLocker lock(&m_mutex);
    m_told = false;
    return std::exchange(m_newest, QVideoFrame());
}

} // namespace veltrona
