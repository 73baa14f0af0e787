#include "MovieScreen.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QWheelEvent>
#include <utility>

namespace veltrona {

namespace {

// Fov step of one wheel notch or "+"/"-" key, degrees (as the viewer's).
constexpr double ZoomStep = 5;
// Degrees per second an arrow key turns the view at a fov of 90 (as the viewer's), and how often
// the view moves while one is held.
constexpr double KeySpeed = 45;
constexpr int KeyTurnMs = 20;

} // namespace

MovieScreen::MovieScreen(QWidget* parent) : QWidget(parent) {
    setAttribute(Qt::WA_OpaquePaintEvent);
    setFocusPolicy(Qt::NoFocus);
    m_keyTurn.setInterval(KeyTurnMs);
    connect(&m_keyTurn, &QTimer::timeout, this, &MovieScreen::turnByKeys);
}

void MovieScreen::setPanorama(bool on) {
    if (on == m_panorama)
        return;
    m_panorama = on;
    m_dragging = false;
    m_keysHeld.clear();
    m_keyTurn.stop();
    // Only the 360° view has keys: the flat picture is passed over by Tab.
    setFocusPolicy(on ? Qt::StrongFocus : Qt::NoFocus);
    if (on) {
        setCursor(Qt::OpenHandCursor);
    } else {
        unsetCursor();
        if (hasFocus())
            focusNextChild();
    }
    update();
}

ViewLimits MovieScreen::limits() const {
    ViewLimits l = m_start.limits;
    l.halfCoverage = m_frame.isNull() ? 90 : HalfCoverage(eye().width(), eye().height());
    return l;
}

void MovieScreen::setStartView(const StartView& start) {
    const bool newView = !m_hasStart || !(start.view == m_start.view);
    m_start = start;
    m_hasStart = true;
    if (newView)
        m_wanted = start.view;
    holdView();
    update();
}

void MovieScreen::startMovie() {
    m_pending = PendingFrame();
    m_frame = QImage();
    m_wanted = m_start.view;
    holdView();
    update();
}

void MovieScreen::setView(const PanoramaView& wanted) {
    m_wanted = wanted;
    holdView();
}

void MovieScreen::holdView() {
    const PanoramaView held = HoldView(m_wanted, limits());
    if (held == m_view)
        return;
    m_view = held;
    update();
    emit viewChanged();
}

void MovieScreen::turnTo(double yaw, double pitch) {
    setView({yaw, pitch, m_wanted.fov});
    m_wanted.yaw = m_view.yaw;
    m_wanted.pitch = m_view.pitch;
}

void MovieScreen::zoomTo(double fov) {
    setView({m_wanted.yaw, m_wanted.pitch, fov});
    m_wanted.fov = m_view.fov;
}

void MovieScreen::showFrame(PendingFrame frame) {
    if (!frame)
        return;
    m_pending = std::move(frame);
    update();
}

void MovieScreen::takePendingFrame() {
    if (!m_pending)
        return;
    const QSize before = m_frame.size();
    m_frame = std::exchange(m_pending, PendingFrame())(std::move(m_frame));
    // A movie of another shape covers another part of the sphere: hold the view again.
    if (m_frame.size() != before)
        holdView();
}

void MovieScreen::drawPanorama() {
    SourceFrame source;
    if (!m_frame.isNull()) {
        source = {m_frame.constBits(), eye().width(), eye().height(),
                  static_cast<int>(m_frame.bytesPerLine()),
                  m_frame.format() == QImage::Format_RGB32 ? PixelLayout::Xrgb32
                                                           : PixelLayout::Rgbx8888};
    }
    m_projector.draw(source, {m_view, m_start.background, m_start.smooth},
                     {reinterpret_cast<std::uint32_t*>(m_picture.bits()), m_picture.width(),
                      m_picture.height(), static_cast<int>(m_picture.bytesPerLine() / 4)});
}

void MovieScreen::drawFlat() {
    m_picture.fill(Qt::black);
    if (m_frame.isNull())
        return;
    // The whole frame, as large as fits with its shape kept, centred on black.
    const QSize fitted = eye().size().scaled(m_picture.size(), Qt::KeepAspectRatio);
    const QRect target(QPoint((m_picture.width() - fitted.width()) / 2,
                              (m_picture.height() - fitted.height()) / 2),
                       fitted);
    QPainter painter(&m_picture);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.drawImage(QRectF(target), m_frame, QRectF(eye()));
}

void MovieScreen::setStereo(moviefile::StereoLayout stereo) {
    m_stereo = stereo;
    holdView();
    update();
}

QRect MovieScreen::eye() const {
    const moviefile::EyeSize e = moviefile::OneEye(m_stereo, m_frame.width(), m_frame.height());
    return {0, 0, e.width, e.height};
}

QImage MovieScreen::picture() {
    takePendingFrame();
    // Drawn at the screen's own pixels: on a scaled (HiDPI) screen a picture at the window's
    // logical size would be enlarged, and blurred, on its way to the screen.
    const QSize pixels = (QSizeF(size()) * devicePixelRatioF()).toSize();
    if (m_picture.size() != pixels)
        m_picture = QImage(pixels, QImage::Format_RGB32);
    if (!m_picture.isNull())
        m_panorama ? drawPanorama() : drawFlat();
    return m_picture;
}

void MovieScreen::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    // One picture pixel on one pixel of the screen.
    painter.drawImage(QRectF(rect()), picture());
    if (hasFocus()) {
        // The keyboard focus: a dashed frame inside the edge, light on dark and dark on light.
        const QRect edge = rect().adjusted(1, 1, -2, -2);
        painter.setPen(QPen(Qt::black, 1));
        painter.drawRect(edge);
        painter.setPen(QPen(Qt::white, 1, Qt::DashLine));
        painter.drawRect(edge);
    }
}

void MovieScreen::mousePressEvent(QMouseEvent* event) {
    if (!m_panorama || event->button() != Qt::LeftButton)
        return;
    m_dragging = true;
    m_dragFrom = event->position().toPoint();
    m_dragView = m_view;
    setCursor(Qt::ClosedHandCursor);
}

void MovieScreen::mouseMoveEvent(QMouseEvent* event) {
    if (!m_dragging)
        return;
    // The picture follows the pointer, as in the viewer.
    const double perPixel = m_view.fov / std::max(1, height());
    const QPoint d = event->position().toPoint() - m_dragFrom;
    turnTo(m_dragView.yaw - d.x() * perPixel, m_dragView.pitch + d.y() * perPixel);
}

void MovieScreen::mouseReleaseEvent(QMouseEvent* event) {
    if (!m_dragging || event->button() != Qt::LeftButton)
        return;
    m_dragging = false;
    setCursor(Qt::OpenHandCursor);
}

void MovieScreen::keyPressEvent(QKeyEvent* event) {
    if (!m_panorama) {
        QWidget::keyPressEvent(event);
        return;
    }
    switch (event->key()) {
    case Qt::Key_Left:
    case Qt::Key_Right:
    case Qt::Key_Up:
    case Qt::Key_Down:
        // Held keys turn at the viewer's speed, however fast the keyboard repeats.
        if (!event->isAutoRepeat()) {
            if (m_keysHeld.isEmpty()) {
                m_sinceKeyTurn.start();
                m_keyTurn.start();
            }
            m_keysHeld.insert(event->key());
        }
        break;
    case Qt::Key_Plus:
    case Qt::Key_Equal: // "+" without Shift
        zoomTo(m_view.fov - ZoomStep);
        break;
    case Qt::Key_Minus:
        zoomTo(m_view.fov + ZoomStep);
        break;
    default:
        QWidget::keyPressEvent(event);
        return;
    }
    event->accept();
}

void MovieScreen::keyReleaseEvent(QKeyEvent* event) {
    if (event->isAutoRepeat() || !m_keysHeld.contains(event->key())) {
        QWidget::keyReleaseEvent(event);
        return;
    }
    turnByKeys();
    m_keysHeld.remove(event->key());
    if (m_keysHeld.isEmpty())
        m_keyTurn.stop();
    event->accept();
}

void MovieScreen::focusOutEvent(QFocusEvent* event) {
    // A key released elsewhere never comes here: stop turning.
    m_keysHeld.clear();
    m_keyTurn.stop();
    QWidget::focusOutEvent(event);
}

void MovieScreen::turnByKeys() {
    const double step = KeySpeed * m_sinceKeyTurn.restart() / 1000.0 * m_view.fov / 90;
    double yaw = 0;
    double pitch = 0;
    if (m_keysHeld.contains(Qt::Key_Left))
        yaw -= step;
    if (m_keysHeld.contains(Qt::Key_Right))
        yaw += step;
    if (m_keysHeld.contains(Qt::Key_Up))
        pitch += step;
    if (m_keysHeld.contains(Qt::Key_Down))
        pitch -= step;
    if (yaw != 0 || pitch != 0)
        turnTo(m_view.yaw + yaw, m_view.pitch + pitch);
}

void MovieScreen::wheelEvent(QWheelEvent* event) {
    const int notches = event->angleDelta().y() / 120;
    if (!m_panorama || notches == 0)
        return;
    zoomTo(m_view.fov - notches * ZoomStep);
    event->accept();
}

} // namespace veltrona
