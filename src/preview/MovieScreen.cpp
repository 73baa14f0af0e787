#include "MovieScreen.h"

#include <QMouseEvent>
#include <QPainter>
#include <QWheelEvent>
#include <utility>

namespace veltrona {

namespace {

// Fov step of one wheel notch, degrees (as the viewer's).
constexpr double ZoomStep = 5;

} // namespace

MovieScreen::MovieScreen(QWidget* parent) : QWidget(parent) {
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void MovieScreen::setPanorama(bool on) {
    if (on == m_panorama)
        return;
    m_panorama = on;
    m_dragging = false;
    if (on)
        setCursor(Qt::OpenHandCursor);
    else
        unsetCursor();
    update();
}

ViewLimits MovieScreen::limits() const {
    ViewLimits l = m_start.limits;
    l.halfCoverage = m_frame.isNull() ? 90 : HalfCoverage(m_frame.width(), m_frame.height());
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
        source = {m_frame.constBits(), m_frame.width(), m_frame.height(),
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
    const QSize fitted = m_frame.size().scaled(m_picture.size(), Qt::KeepAspectRatio);
    const QRect target(QPoint((m_picture.width() - fitted.width()) / 2,
                              (m_picture.height() - fitted.height()) / 2),
                       fitted);
    QPainter painter(&m_picture);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.drawImage(target, m_frame);
}

QImage MovieScreen::picture() {
    takePendingFrame();
    if (m_picture.size() != size())
        m_picture = QImage(size(), QImage::Format_RGB32);
    if (!m_picture.isNull())
        m_panorama ? drawPanorama() : drawFlat();
    return m_picture;
}

void MovieScreen::paintEvent(QPaintEvent*) {
    QPainter(this).drawImage(0, 0, picture());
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

void MovieScreen::wheelEvent(QWheelEvent* event) {
    const int notches = event->angleDelta().y() / 120;
    if (!m_panorama || notches == 0)
        return;
    zoomTo(m_view.fov - notches * ZoomStep);
    event->accept();
}

} // namespace veltrona
