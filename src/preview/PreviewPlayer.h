// The preview player of the main window: shows the loaded movie with a small control bar.
// Loading media is kept apart from the widget that shows it: this widget only plays a file and
// stops it.
#pragma once

#include <QString>
#include <QWidget>

class QMediaPlayer;
class QAudioOutput;
class QVideoWidget;

namespace veltrona {

class PreviewPlayer : public QWidget {
    Q_OBJECT
public:
    explicit PreviewPlayer(QWidget* parent = nullptr);
    ~PreviewPlayer() override;

    // Starts playing a movie file, replacing the one that played before.
    void play(const QString& filePath);
    // Stops playing; the movie stays loaded.
    void stop();

    QMediaPlayer* mediaPlayer() const { return m_player; }
    QVideoWidget* videoWidget() const { return m_video; }

private:
    QMediaPlayer* m_player = nullptr;
    QAudioOutput* m_audio = nullptr;
    QVideoWidget* m_video = nullptr;
};

} // namespace veltrona
