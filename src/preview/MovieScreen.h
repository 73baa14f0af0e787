// The preview's picture of the playing movie, in the colours the published viewer shows: flat (the
// whole frame, its shape kept) or the 360° view, the perspective picture the published viewer
// shows, turned by dragging or the arrow keys and zoomed by the wheel or "+"/"-" within the
// options' limits, as in the viewer. In the 360° view the screen takes the keyboard focus.
#pragma once

#include "MoviePlayback.h"
#include "moviefile/SphericalVideo.h"
#include "projection/StartView.h"
#include "projection/ViewProjector.h"

#include <QElapsedTimer>
#include <QImage>
#include <QPoint>
#include <QSet>
#include <QTimer>
#include <QWidget>

namespace veltrona {

class MovieScreen : public QWidget {
    Q_OBJECT
public:
    explicit MovieScreen(QWidget* parent = nullptr);

    // 360° view (true) or the flat movie (false, the start state).
    void setPanorama(bool on);
    bool panorama() const { return m_panorama; }

    // The options' start view, limits and look. The view moves to the options' view when their
    // Yaw, Pitch or Zoom differ from the last ones given (or on the first call); otherwise the
    // view wanted last is held inside the new limits, so that a limit that narrowed the view
    // and then went away gives the wanted view back.
    void setStartView(const StartView& start);

    // A new movie: the picture of the one before goes (black until the first frame) and the
    // view goes back to the options' start view.
    void startMovie();

    // The stereo layout of the movie: of a stereo movie both views show one eye (the top or
    // the left half of each frame), as the published pages do.
    void setStereo(moviefile::StereoLayout stereo);

    // Where the view looks now, held inside the limits.
    PanoramaView view() const { return m_view; }
    // Wants this view from now on; it is shown held inside the limits.
    void setView(const PanoramaView& wanted);

    // The newest frame of the movie; it is turned into a picture when the screen is next drawn.
    void showFrame(PendingFrame frame);

    // The picture as the screen shows it now, at the screen's device pixels (for tests and
    // screenshots).
    QImage picture();

signals:
    void viewChanged();

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

private:
    ViewLimits limits() const;
    // Shows the wanted view held inside the current limits.
    void holdView();
    // The user turned (yaw and pitch) or zoomed (fov): what the view reached becomes wanted.
    void turnTo(double yaw, double pitch);
    void zoomTo(double fov);
    // Turns the view for the arrow keys held, by the time since the last turn.
    void turnByKeys();
    void takePendingFrame();
    void drawPanorama();
    void drawFlat();

    bool m_panorama = false;
    StartView m_start;
    bool m_hasStart = false;
    PanoramaView m_wanted; // the view asked for, by the options or the user
    PanoramaView m_view;   // m_wanted held inside the limits
    PendingFrame m_pending;
    // The part of the frame shown: the whole, or one eye.
    QRect eye() const;
    moviefile::StereoLayout m_stereo = moviefile::StereoLayout::Mono;
    QImage m_frame;
    QImage m_picture;
    ViewProjector m_projector;

    QSet<int> m_keysHeld; // arrow keys
    QTimer m_keyTurn;
    QElapsedTimer m_sinceKeyTurn;

    bool m_dragging = false;
    QPoint m_dragFrom;
    PanoramaView m_dragView;
};

} // namespace veltrona
