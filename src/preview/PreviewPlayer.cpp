#include "PreviewPlayer.h"

#include <QAudioOutput>
#include <QMediaPlayer>
#include <QUrl>
#include <QVBoxLayout>
#include <QVideoWidget>

namespace veltrona {

PreviewPlayer::PreviewPlayer(QWidget* parent) : QWidget(parent) {
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    m_video = new QVideoWidget(this);
    layout->addWidget(m_video, 1);
    m_player = new QMediaPlayer(this);
    m_audio = new QAudioOutput(this);
    m_player->setAudioOutput(m_audio);
    m_player->setVideoOutput(m_video);
}

PreviewPlayer::~PreviewPlayer() {
    // Tearing the GStreamer pipeline down while it plays can crash: stop and unload first.
    m_player->stop();
    m_player->setSource(QUrl());
}

void PreviewPlayer::play(const QString& filePath) {
    m_player->setSource(QUrl::fromLocalFile(filePath));
    m_player->play();
}

void PreviewPlayer::stop() { m_player->stop(); }

} // namespace veltrona
