#include "MediaPlayback.h"

#include "FrameReceiver.h"
#include "VideoFrameImage.h"
#include "moviefile/VideoColours.h"
#include "platform/PathBytes.h"
#include "platform/ReadableFile.h"

#include <QAudioOutput>
#include <QMediaPlayer>
#include <QUrl>
#include <QVideoSink>
#include <optional>

namespace veltrona {

namespace {

// The colours the published pages show a movie in, from its own stream: nothing for a movie whose
// stream names none (not H.264, or not readable), which is shown in BT.601.
std::optional<FrameColours> MovieColours(const QString& filePath) {
    const platform::ReadableFile in(platform::PathBytes(filePath).toStdString());
    if (in.fd() < 0)
        return std::nullopt;
    const std::optional<moviefile::VideoColours> colours =
        moviefile::ReadVideoColoursOfFile(in.reader(), in.size());
    if (!colours)
        return std::nullopt;
    return FrameColours{colours->matrix == moviefile::ColourMatrix::Bt709
                            ? FrameColours::Matrix::Bt709
                            : FrameColours::Matrix::Bt601,
                        colours->fullRange};
}

class MediaPlayback final : public MoviePlayback {
public:
    explicit MediaPlayback(const MoviePlaybackEvents& events) {
        m_player.setAudioOutput(&m_audio);
        // The screen draws the frames itself, in both modes: one decoder, and the viewer's
        // colours.
        m_player.setVideoSink(m_frames.sink());
        QObject::connect(&m_frames, &FrameReceiver::frameArrived, &m_frames,
                         [tell = events.frameArrived] { tell(); });
        QObject::connect(&m_player, &QMediaPlayer::playbackStateChanged, &m_player,
                         [tell = events.playingChanged] { tell(); });
        QObject::connect(&m_player, &QMediaPlayer::durationChanged, &m_player,
                         events.durationChanged);
        QObject::connect(&m_player, &QMediaPlayer::positionChanged, &m_player,
                         events.positionChanged);
        QObject::connect(&m_player, &QMediaPlayer::errorOccurred, &m_player,
                         [tell = events.failed](QMediaPlayer::Error error, const QString& text) {
                             if (error != QMediaPlayer::NoError)
                                 tell(text);
                         });
        QObject::connect(&m_player, &QMediaPlayer::mediaStatusChanged, &m_player,
                         [this, tell = events.failed](QMediaPlayer::MediaStatus status) {
                             if (status == QMediaPlayer::InvalidMedia)
                                 tell(m_player.errorString());
                         });
    }

    ~MediaPlayback() override {
        // Tearing the GStreamer pipeline down while it plays can crash: stop and unload first,
        // and let the player go before the sink it draws into.
        m_player.stop();
        m_player.setSource(QUrl());
        m_player.setVideoSink(nullptr);
    }

    void play(const QString& filePath) override {
        m_player.stop();
        m_colours = MovieColours(filePath);
        m_player.setSource(QUrl::fromLocalFile(filePath));
        // A frame of the movie before that still waits is not shown.
        m_frames.takeFrame();
        m_player.play();
    }
    void resume() override { m_player.play(); }
    void pause() override { m_player.pause(); }
    void stop() override { m_player.stop(); }
    bool playing() const override { return m_player.playbackState() == QMediaPlayer::PlayingState; }
    QString filePath() const override { return m_player.source().toLocalFile(); }
    qint64 position() const override { return m_player.position(); }
    qint64 duration() const override { return m_player.duration(); }
    void setPosition(qint64 ms) override { m_player.setPosition(ms); }
    void setVolume(float volume) override { m_audio.setVolume(volume); }

    PendingFrame takeFrame() override {
        QVideoFrame frame = m_frames.takeFrame();
        if (!frame.isValid())
            return {};
        return [frame, colours = m_colours.value_or(FormatColours(frame))](QImage&& reuse) {
            return VideoFrameImage(frame, colours, std::move(reuse));
        };
    }

    QMediaPlayer* mediaPlayer() const override { return &m_player; }
    QAudioOutput* audioOutput() const override { return &m_audio; }
    QVideoSink* videoSink() const override { return m_frames.sink(); }

private:
    // Declared in the order they may go: the player before its sink and sound.
    FrameReceiver m_frames;
    mutable QAudioOutput m_audio;
    mutable QMediaPlayer m_player;
    std::optional<FrameColours> m_colours; // of the movie playing
};

} // namespace

std::unique_ptr<MoviePlayback> MakeMediaPlayback(const MoviePlaybackEvents& events) {
    return std::make_unique<MediaPlayback>(events);
}

} // namespace veltrona
