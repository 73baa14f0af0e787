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

    QMediaPlayer* mediaPlayer() const { return m_player; }
    QAudioOutput* audioOutput() const { return m_audio; }
    QVideoWidget* videoWidget() const { return m_video; }
    QToolButton* playPauseButton() const { return m_playPause; }
    QSlider* positionSlider() const { return m_position; }
    QSlider* volumeSlider() const { return m_volume; }
    QLabel* timeLabel() const { return m_time; }

private:
    void buildControlBar(QWidget* bar);
    void showError(const QString& reason);
    void updatePlayPause();
    void updateTime();

    QStackedWidget* m_screen = nullptr; // the picture, or the error text in its place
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
