/*
 * Builds the preview area: a stack of three pages (a black blank page, the MovieScreen and an
 * error label) above a control bar. The media player is made on first need by ensureMedia, from
 * play or from the Qt Multimedia accessors, and its events drive the position slider, the time
 * label and the screen. Before a movie plays, its file headers give the stereo layout and reveal a
 * cut-off or empty file, which is loaded but stopped and shown as an error. The options are read
 * and written only through the functions given to setOptionAccess: the screen's start view follows
 * them, and "Use this view" writes the current view back.
 */
#include "PreviewPlayer.h"

#include "MoviePlayback.h"
#include "MovieScreen.h"
#include "look/DrawnIcons.h"
#include "mediamodule/MediaModule.h"
#include "moviefile/MovieDamage.h"
#include "moviefile/MovieKind.h"
#include "moviefile/SphericalVideo.h"
#include "platform/Dialogs.h"
#include "platform/FileAssembly.h"
#include "platform/PathBytes.h"
#include "projection/StartView.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QSlider>
#include <QStackedWidget>
#include <QThreadPool>
#include <QToolButton>
#include <QVBoxLayout>

namespace veltrona {

namespace {

// Fixed height of the control bar, in pixels.
constexpr int BarHeight = 24;

// Whole minutes and seconds, with seconds padded to two digits and minutes unbounded: 3725000 ms
// gives 3725 s, shown as "62:05".
QString Clock(qint64 ms) {
    const qint64 s = ms / 1000;
    return QStringLiteral("%1:%2").arg(s / 60).arg(s % 60, 2, 10, QLatin1Char('0'));
}

// The player's reasons are GStreamer's own texts: the user reads plain words, and GStreamer's
// after them for whoever looks into it.
QString PlainProblem(const QString& reason) {
    // Case-insensitive substring test on the player's reason.
    const auto says = [&reason](const char* text) {
        return reason.contains(QLatin1String(text), Qt::CaseInsensitive);
    };
    QString plain;
    // The first match wins: a reason that says both "decoder" and "data stream error" gets the
    // damaged-file sentence.
    if (says("data stream error") || says("No valid frames"))
        plain = PreviewPlayer::tr("The movie's pictures could not be decoded: the file may be "
                                  "damaged or cut off.");
    else if (says("missing") || says("plugin") || says("decoder"))
        plain = PreviewPlayer::tr("This movie needs a decoder that is not installed "
                                  "(scripts/check-gstreamer names the missing parts).");
    else if (says("type of stream") || says("not a movie") || says("demux"))
        plain = PreviewPlayer::tr("This file is not a movie the preview can play.");
    else
        plain = PreviewPlayer::tr("The preview could not play this movie.");
    // An empty reason gives the plain sentence alone; otherwise the player's text follows it.
    return reason.isEmpty() ? plain : plain + PreviewPlayer::tr(" Details: %1").arg(reason);
}

// A movie cut off before its first picture, or an FLV of its header alone, keeps the player
// waiting for ever: the file's headers tell. A movie of sound only plays.
QString CutOffProblem(const QString& filePath) {
    // The path is opened through its bytes; a file that cannot be opened gives no problem, so
    // playing goes ahead and the player reports instead.
    const platform::ReadableFile in(platform::PathBytes(filePath).toStdString());
    if (in.fd() < 0)
        return {};
    const moviefile::MovieDamageFound found = moviefile::FindMovieDamage(in.reader(), in.size());
    // Only cut-off and empty files are stopped here; any other damage the headers show is left for
    // the player to try.
    return found.damage == moviefile::MovieDamage::CutOff ||
                   found.damage == moviefile::MovieDamage::Empty
               ? QString::fromStdString(found.text)
               : QString();
}

// The stereo layout a 360° camera marked in an MP4; mono for any other movie.
moviefile::StereoLayout StereoOf(const QString& filePath) {
    const platform::ReadableFile in(platform::PathBytes(filePath).toStdString());
    // The first 8 bytes decide the kind; an unopenable file or one that is not MP4 counts as mono.
    if (in.fd() < 0 || moviefile::MovieKindOf(in.read(0, 8)) != moviefile::MovieKind::Mp4)
        return moviefile::StereoLayout::Mono;
    return moviefile::ReadSphericalVideoOfFile(in.reader(), in.size()).stereo;
}

} // namespace

PreviewPlayer::PreviewPlayer(QWidget* parent) : QFrame(parent) {
    // The player area has a thin sunken edge; the picture and the bar sit inside it.
    setFrameStyle(QFrame::StyledPanel | QFrame::Sunken);
    setLineWidth(1);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);

    // The blank page is added first, so it is the page shown until a player or the 360° view
    // replaces it.
    m_screen = new QStackedWidget(this);
    m_blank = new QWidget(m_screen);
    m_blank->setAutoFillBackground(true);
    QPalette blankPalette = m_blank->palette();
    blankPalette.setColor(QPalette::Window, Qt::black);
    m_blank->setPalette(blankPalette);
    m_error = new QLabel(m_screen);
    m_error->setObjectName(QStringLiteral("previewError"));
    m_error->setAlignment(Qt::AlignCenter);
    m_error->setWordWrap(true);
    // Plain text, so a file name or player reason containing markup shows as written.
    m_error->setTextFormat(Qt::PlainText);
    m_error->setMargin(8);
    m_error->setAutoFillBackground(true);
    QPalette errorPalette = m_error->palette();
    errorPalette.setColor(QPalette::Window, Qt::black);
    errorPalette.setColor(QPalette::WindowText, QColor(255, 220, 120));
    m_error->setPalette(errorPalette);
    m_movie = new MovieScreen(m_screen);
    m_movie->setObjectName(QStringLiteral("previewScreen"));
    m_screen->addWidget(m_blank);
    m_screen->addWidget(m_movie);
    m_screen->addWidget(m_error);
    layout->addWidget(m_screen, 1);

    auto* bar = new QWidget(this);
    bar->setObjectName(QStringLiteral("previewControls"));
    buildControlBar(bar);
    layout->addWidget(bar);

    // Before a player exists the button does nothing.
    connect(m_playPause, &QToolButton::clicked, this, [this] {
        if (!m_player)
            return;
        if (m_player->playing())
            m_player->pause();
        else
            m_player->resume();
    });
    connect(m_panorama, &QToolButton::clicked, this, [this] { setPanorama(!panorama()); });
    connect(m_useView, &QToolButton::clicked, this, [this] { useThisView(); });
    connect(m_facts, &QToolButton::clicked, this, [this] { showMovieFacts(); });
    // Only the slider is set here: the volume connection is made in ensureMedia, which passes this
    // value to the new player.
    m_volume->setValue(100);
    // Sets the 360° button's text and hides "Use this view", reads the start view from the options
    // (defaults while no reader is given) and shows the Play icon and "0:00 / 0:00".
    setPanorama(false);
    optionsChanged();
    updatePlayPause();
    updateTime();
}

QMediaPlayer* PreviewPlayer::mediaPlayer() {
    return ensureMedia() ? m_player->mediaPlayer() : nullptr;
}

QAudioOutput* PreviewPlayer::audioOutput() {
    return ensureMedia() ? m_player->audioOutput() : nullptr;
}

QVideoSink* PreviewPlayer::videoSink() {
    return ensureMedia() ? m_player->videoSink() : nullptr;
}

// Returns at once once a player exists; otherwise tries the media module again on each call,
// leaving its reason in m_loadProblem on failure.
bool PreviewPlayer::ensureMedia() {
    if (m_player)
        return true;
    const mediamodule::Functions* module = mediamodule::Load(&m_loadProblem);
    if (!module)
        return false;
    // Only the blank page gives way here; an error page that is already shown stays.
    if (m_screen->currentWidget() == m_blank)
        m_screen->setCurrentWidget(m_movie);
    MoviePlaybackEvents events;
    events.playingChanged = [this] { updatePlayPause(); };
    events.durationChanged = [this](qint64 duration) {
        // The slider holds int milliseconds, so a duration above INT_MAX (about 24.8 days) is
        // clipped.
        m_position->setRange(0, static_cast<int>(qMin<qint64>(duration, INT_MAX)));
        updateTime();
    };
    events.positionChanged = [this](qint64 position) {
        // While the user holds the handle, playback positions do not move it out from under the
        // drag.
        if (!m_position->isSliderDown())
            m_position->setValue(static_cast<int>(qMin<qint64>(position, INT_MAX)));
        updateTime();
    };
    // The player is gone (nothing more to show) while it ends with the preview.
    events.failed = [this](const QString& reason) {
        if (m_player)
            showError(reason);
    };
    events.frameArrived = [this] {
        if (m_player)
            m_movie->showFrame(m_player->takeFrame());
    };
    // The player returned by the module is owned by m_player from here on.
    m_player.reset(module->makePlayback(events));
    m_player->setVolume(m_volume->value() / 100.0f);

    // These connections are made only once m_player exists, since their lambdas call it; before
    // that the sliders change nothing in playback.
    connect(m_position, &QSlider::sliderMoved, this,
            [this](int position) { m_player->setPosition(position); });
    // Qt emits actionTriggered before the value is applied, so the already moved sliderPosition is
    // used rather than value.
    connect(m_position, &QSlider::actionTriggered, this, [this](int action) {
        // Clicks on the groove and arrow keys move by a step; dragging is handled above.
        if (action != QAbstractSlider::SliderMove)
            m_player->setPosition(m_position->sliderPosition());
    });
    connect(m_volume, &QSlider::valueChanged, this,
            [this](int value) { m_player->setVolume(value / 100.0f); });
    return true;
}

// The player goes first (it stops and unloads the movie), before the picture it draws into.
PreviewPlayer::~PreviewPlayer() {
    m_player.reset();
}

void PreviewPlayer::buildControlBar(QWidget* bar) {
    bar->setFixedHeight(BarHeight);
    bar->setAutoFillBackground(true);
    auto* row = new QHBoxLayout(bar);
    row->setContentsMargins(2, 1, 4, 1);
    row->setSpacing(4);

    m_playPause = new QToolButton(bar);
    m_playPause->setObjectName(QStringLiteral("previewPlayPause"));
    m_playPause->setAutoRaise(true);
    // Tab reaches the buttons, but a mouse click does not take the focus from the screen.
    m_playPause->setFocusPolicy(Qt::TabFocus);
    m_playPause->setShortcut(QKeySequence(Qt::ALT | Qt::Key_P));
    row->addWidget(m_playPause);

    m_position = new QSlider(Qt::Horizontal, bar);
    m_position->setObjectName(QStringLiteral("previewPosition"));
    // An empty range until the player tells the duration.
    m_position->setRange(0, 0);
    // Steps are in milliseconds: an arrow key moves 1 s and a page step moves 10 s.
    m_position->setSingleStep(1000);
    m_position->setPageStep(10000);
    m_position->setToolTip(tr("Position"));
    m_position->setAccessibleName(tr("Position"));
    row->addWidget(m_position, 1);

    m_time = new QLabel(bar);
    m_time->setObjectName(QStringLiteral("previewTime"));
    row->addWidget(m_time);

    auto* speaker = new QLabel(bar);
    speaker->setPixmap(DrawnIcon(Glyph::Speaker).pixmap(14, 14));
    row->addWidget(speaker);

    m_volume = new QSlider(Qt::Horizontal, bar);
    m_volume->setObjectName(QStringLiteral("previewVolume"));
    m_volume->setRange(0, 100);
    m_volume->setSingleStep(5);
    m_volume->setPageStep(20);
    m_volume->setFixedWidth(64);
    m_volume->setToolTip(tr("Volume"));
    m_volume->setAccessibleName(tr("Volume"));
    row->addWidget(m_volume);

    // Makes one auto-raised, tab-focusable button at the right end of the row.
    const auto textButton = [bar, row](const char* name, const QString& tip) {
        auto* button = new QToolButton(bar);
        button->setObjectName(QString::fromLatin1(name));
        button->setAutoRaise(true);
        button->setFocusPolicy(Qt::TabFocus);
        button->setToolTip(tip);
        row->addWidget(button);
        return button;
    };
    m_useView = textButton("previewUseView", tr("Start the published viewer at this view: sets "
                                                "Yaw, Pitch and Zoom (Alt+U)"));
    // The "&" gives the Alt+U shortcut named in the tooltip.
    m_useView->setText(tr("&Use this view"));
    m_panorama = textButton("previewPanorama", tr("Look around in the movie as visitors will"));
    m_facts = textButton("previewFacts", tr("Movie facts (Alt+I)"));
    m_facts->setShortcut(QKeySequence(Qt::ALT | Qt::Key_I));
    m_facts->setAccessibleName(tr("Movie facts"));
    m_facts->setIcon(DrawnIcon(Glyph::Information));
    m_facts->setIconSize(QSize(14, 14));
}

// The start view is read again at once, so the screen follows the options from now on.
void PreviewPlayer::setOptionAccess(std::function<OptionSet()> read,
                                    std::function<void(const OptionSet&)> write) {
    m_readOptions = std::move(read);
    m_writeOptions = std::move(write);
    optionsChanged();
}

void PreviewPlayer::optionsChanged() {
    // Without a reader the default OptionSet gives the start view.
    m_movie->setStartView(StartViewOf(m_readOptions ? m_readOptions() : OptionSet()));
}

void PreviewPlayer::setPanorama(bool on) {
    m_movie->setPanorama(on);
    // Before the first movie the 360° view shows the Black Area colour all round, and can be
    // turned to a start view.
    if (on && m_screen->currentWidget() == m_blank)
        m_screen->setCurrentWidget(m_movie);
    // The button names the mode it switches to; its letter (Alt+L, Alt+3) goes with the name.
    m_panorama->setText(on ? tr("F&lat") : tr("&360\u00B0"));
    m_panorama->setToolTip(on ? tr("Show the whole movie flat (Alt+L)")
                              : tr("Look around in the movie as visitors will (Alt+3); arrow keys "
                                   "turn, + and - zoom"));
    // A view to keep exists only in the 360° view.
    m_useView->setVisible(on);
    m_movie->setAccessibleName(on ? tr("360\u00B0 view") : tr("Movie picture"));
}

QList<QWidget*> PreviewPlayer::focusChain() const {
    // The screen comes first, then the bar's controls in row order, skipping the labels; the
    // screen takes focus only in the 360° view.
    return {m_movie, m_playPause, m_position, m_volume, m_useView, m_panorama, m_facts};
}

bool PreviewPlayer::panorama() const {
    return m_movie->panorama();
}

// Needs both a reader and a writer; the options are written back with the view items nearest to
// what the screen shows.
void PreviewPlayer::useThisView() {
    if (!m_readOptions || !m_writeOptions)
        return;
    m_writeOptions(WithNearestViewItems(m_readOptions(), m_movie->view()));
}

void PreviewPlayer::showMovieFacts() {
    const QString path = m_player ? m_player->filePath() : QString();
    if (path.isEmpty()) {
        platform::ShowMessageBox(this, {tr("No movie is loaded."), tr("Movie facts"),
                                        platform::MessageIcon::Information,
                                        platform::MessageButtons::Ok});
        return;
    }
    // GStreamer opens the file and decodes its first frames: not on the GUI thread.
    m_facts->setEnabled(false);
    // The preview may be destroyed before the worker ends; the reply checks this pointer before
    // touching it.
    QPointer<PreviewPlayer> self(this);
    QThreadPool::globalInstance()->start([self, path] {
        const Outcome<MovieFacts> facts = mediamodule::ReadMovieFacts(path.toStdString());
        const QString text = QString::fromStdString(
            mediamodule::MovieFactsText(facts, QFileInfo(path).fileName().toStdString()));
        // Queued to the application object, so the message box is shown on the GUI thread; the
        // icon tells whether the facts could be read.
        QMetaObject::invokeMethod(
            QCoreApplication::instance(),
            [self, text, readable = facts.ok()] {
                if (!self)
                    return;
                self->m_facts->setEnabled(true);
                platform::ShowMessageBox(self, {text, tr("Movie facts"),
                                                readable ? platform::MessageIcon::Information
                                                         : platform::MessageIcon::Exclamation,
                                                platform::MessageButtons::Ok});
            },
            Qt::QueuedConnection);
    });
}

void PreviewPlayer::play(const QString& filePath) {
    // A module that will not load is reported with its own reason, under the movie's name.
    if (!ensureMedia()) {
        showError(filePath, m_loadProblem);
        return;
    }
    m_screen->setCurrentWidget(m_movie);
    m_error->clear();
    // The stereo layout is set before any frame of this movie arrives.
    m_movie->setStereo(StereoOf(filePath));
    // The headers' reason is shown instead of letting the player wait with no pictures.
    if (const QString cutOff = CutOffProblem(filePath); !cutOff.isEmpty()) {
        // Loaded, so that the facts are this movie's, but not played.
        m_player->play(filePath);
        m_player->stop();
        m_movie->startMovie();
        updateTime();
        updatePlayPause();
        showError(filePath, cutOff);
        return;
    }
    m_player->play(filePath);
    // Nothing of the movie before stays: its picture, its view, its time, its place on the bar.
    m_movie->startMovie();
    // Reset until durationChanged gives the new length.
    m_position->setRange(0, 0);
    updateTime();
    updatePlayPause();
}

void PreviewPlayer::stop() {
    if (m_player)
        m_player->stop();
}

QString PreviewPlayer::errorText() const {
    return m_error->text();
}

// Reached only from the player's failure event, which checks m_player, so the player is never null
// here.
void PreviewPlayer::showError(const QString& reason) {
    // A reason already shown for this movie (its headers told it) is the plainer one: it stays.
    if (m_screen->currentWidget() != m_error)
        showError(m_player->filePath(), PlainProblem(reason));
    // Nothing plays: the bar offers Play again.
    m_player->stop();
}

// A missing file replaces any given reason; an empty cause leaves only the heading and the file
// name.
void PreviewPlayer::showError(const QString& filePath, const QString& reason) {
    const QFileInfo file(filePath);
    QString text = tr("This movie cannot be played:\n%1").arg(file.fileName());
    // The player's own reason for a missing file says little; name the cause instead.
    const QString cause = file.exists() ? reason : tr("The file does not exist.");
    if (!cause.isEmpty())
        text += QStringLiteral("\n\n") + cause;
    m_error->setText(text);
    m_screen->setCurrentWidget(m_error);
}

void PreviewPlayer::updatePlayPause() {
    // Before a player exists this shows Play.
    const bool playing = m_player && m_player->playing();
    m_playPause->setIcon(DrawnIcon(playing ? Glyph::Pause : Glyph::Play));
    m_playPause->setToolTip(playing ? tr("Pause (Alt+P)") : tr("Play (Alt+P)"));
    m_playPause->setAccessibleName(playing ? tr("Pause") : tr("Play"));
}

void PreviewPlayer::updateTime() {
    // Before a player exists the label reads "0:00 / 0:00".
    const qint64 position = m_player ? m_player->position() : 0;
    const qint64 duration = m_player ? m_player->duration() : 0;
    m_time->setText(Clock(position) + QStringLiteral(" / ") + Clock(duration));
}

} // namespace veltrona
