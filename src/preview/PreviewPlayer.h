// The preview player of the main window: shows the loaded movie with a small control bar
// (play/pause, position, volume, the "360°"/"Flat" toggle, "Use this view" and the movie's
// facts). A movie it cannot play leaves the reason in the picture area instead of a black
// picture.
//
// In 360° mode the picture is the view the options describe (Yaw, Pitch, Zoom, Vertical limit,
// Viewing mode, Black Area colour, Smooth filter); it follows every change of those options and
// "Use this view" writes the view the user turned to back into them. The options stay in the
// main window's controls: the preview reads a snapshot of them and writes one back.
#pragma once

#include "options/OptionSet.h"

#include <QFrame>
#include <QList>
#include <QString>
#include <functional>
#include <memory>

class QAudioOutput;
class QLabel;
class QMediaPlayer;
class QSlider;
class QStackedWidget;
class QToolButton;
class QVideoSink;

namespace veltrona {

class MoviePlayback;
class MovieScreen;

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

    // How the preview reads and writes the options (the main window's controls). Without them
    // the 360° view starts at the default view and "Use this view" does nothing.
    void setOptionAccess(std::function<OptionSet()> read,
                         std::function<void(const OptionSet&)> write);
    // Tells the preview that an option changed; the 360° view follows at once.
    void optionsChanged();

    // 360° view (true) or the flat movie (false, the start state).
    void setPanorama(bool on);
    bool panorama() const;
    // Writes the 360° view's yaw, pitch and fov into the options as the nearest list items.
    void useThisView();

    // The media objects are made when they are first needed (the first movie, or a caller
    // that asks for them), by the media module: loading it and starting GStreamer costs more
    // than the whole main window. Null when the module cannot be loaded.
    QMediaPlayer* mediaPlayer();
    QAudioOutput* audioOutput();
    // The sink the player gives its frames to; the screen draws them. Its signals come from a
    // thread of its own.
    QVideoSink* videoSink();
    MovieScreen* movieScreen() const { return m_movie; }
    QToolButton* playPauseButton() const { return m_playPause; }
    QToolButton* panoramaButton() const { return m_panorama; }
    QToolButton* useViewButton() const { return m_useView; }
    QToolButton* factsButton() const { return m_facts; }
    QSlider* positionSlider() const { return m_position; }
    QSlider* volumeSlider() const { return m_volume; }
    QLabel* timeLabel() const { return m_time; }
    // The preview's keyboard stops in Tab order: the 360° view (while shown), then the bar left
    // to right.
    QList<QWidget*> focusChain() const;

private:
    // True when the player exists (made on the first call); otherwise m_loadProblem says why.
    bool ensureMedia();
    void buildControlBar(QWidget* bar);
    // The player's reason why its movie cannot be played; the player stops.
    void showError(const QString& reason);
    void showError(const QString& filePath, const QString& reason);
    void updatePlayPause();
    void updateTime();
    void showMovieFacts();

    QStackedWidget* m_screen = nullptr; // the picture, or the error text in its place
    QWidget* m_blank = nullptr;         // black, until the first movie
    MovieScreen* m_movie = nullptr;
    QLabel* m_error = nullptr;
    QToolButton* m_playPause = nullptr;
    QSlider* m_position = nullptr;
    QLabel* m_time = nullptr;
    QSlider* m_volume = nullptr;
    QToolButton* m_panorama = nullptr;
    QToolButton* m_useView = nullptr;
    QToolButton* m_facts = nullptr;
    std::unique_ptr<MoviePlayback> m_player;
    QString m_loadProblem; // why the media module cannot be loaded
    std::function<OptionSet()> m_readOptions;
    std::function<void(const OptionSet&)> m_writeOptions;
};

} // namespace veltrona
