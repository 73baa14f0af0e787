// The preview player of the main window: shows the loaded movie with a small control bar
// (play/pause, position, volume). A movie it cannot play leaves the reason in the picture area
// instead of a black picture.
#pragma once

#include <QFrame>
#include <QString>

class QAudioOutput;
class QLabel;
class QMediaPlayer;
class QSlider;
class QStackedWidget;
class QToolButton;
class QVideoWidget;

namespace veltrona {

class PreviewPlayer : public QFrame {
    Q_OBJECT
public:
    explicit PreviewPlayer(QWidget* parent = nullptr);
    ~PreviewPlayer() override;

    // Starts playing a movie file, replacing the one that played before.
    void play(const QString& filePath);
    // Stops playing; the movie stays loaded and plays again from its start.
    void stop();

    // The text shown in place of the picture, empty while the movie plays.
    QString errorText() const;

    // The media objects are made when they are first needed (the first movie, or a caller
    // that asks for them): starting GStreamer costs more than the whole main window.
    QMediaPlayer* mediaPlayer();
    QAudioOutput* audioOutput();
    QVideoWidget* videoWidget();
    QToolButton* playPauseButton() const { return m_playPause; }
    QSlider* positionSlider() const { return m_position; }
    QSlider* volumeSlider() const { return m_volume; }
    QLabel* timeLabel() const { return m_time; }

private:
    void ensureMedia();
    void buildControlBar(QWidget* bar);
    void showError(const QString& reason);
    void updatePlayPause();
    void updateTime();

    QStackedWidget* m_screen = nullptr; // the picture, or the error text in its place
    QWidget* m_blank = nullptr;         // black, until the first movie
    QVideoWidget* m_video = nullptr;
    QLabel* m_error = nullptr;
    QToolButton* m_playPause = nullptr;
    QSlider* m_position = nullptr;
    QLabel* m_time = nullptr;
    QSlider* m_volume = nullptr;
    QMediaPlayer* m_player = nullptr;
    QAudioOutput* m_audio = nullptr;
};

} // namespace veltrona
