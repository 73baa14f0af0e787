/*
 * Draws the program's glyphs as filled shapes through a QIcon engine, so each icon is painted
 * afresh at whatever size it is asked for. DrawnIcon wraps a GlyphIconEngine. Its paint centres
 * the largest square that fits the given rectangle and scales the painter so that the glyph's
 * coordinates run from 0 to 1. DrawGlyph then fills the shapes, and pixmap paints into a
 * transparent picture of the asked size. In the disabled mode the ink turns grey.
 */
#include "DrawnIcons.h"

#include <QIconEngine>
#include <QPainter>
#include <QPixmap>

namespace veltrona {

namespace {

const QColor kInk(40, 40, 40);
const QColor kDisabledInk(150, 150, 150);
const QColor kInformationBlue(0, 102, 204);

// Draws the glyph on a square of side 1 (the painter scaled to the shown size); a disabled one
// in grey.
void DrawGlyph(QPainter& p, Glyph glyph, bool disabled) {
    const QColor& ink = disabled ? kDisabledInk : kInk;
    p.setPen(Qt::NoPen);
    p.setBrush(ink);
    switch (glyph) {
    case Glyph::Play:
        p.drawPolygon(QPolygonF({{0.25, 0.14}, {0.86, 0.5}, {0.25, 0.86}}));
        break;
    case Glyph::Pause:
        p.drawRect(QRectF(0.22, 0.16, 0.2, 0.68));
        p.drawRect(QRectF(0.58, 0.16, 0.2, 0.68));
        break;
    case Glyph::Speaker: {
        p.drawPolygon(QPolygonF(
            {{0.06, 0.36}, {0.26, 0.36}, {0.52, 0.12}, {0.52, 0.88}, {0.26, 0.64}, {0.06, 0.64}}));
        // Two waves in front of the cone.
        QPen wave(ink, 0.08, Qt::SolidLine, Qt::RoundCap);
        p.setPen(wave);
        p.setBrush(Qt::NoBrush);
        // Angles are in sixteenths of a degree: the arc starts at -50° and runs 100°, so it opens
        // to the right of the cone.
        p.drawArc(QRectF(0.42, 0.32, 0.3, 0.36), -50 * 16, 100 * 16);
        p.drawArc(QRectF(0.34, 0.16, 0.56, 0.68), -50 * 16, 100 * 16);
        break;
    }
    case Glyph::Information: {
        // A blue disc with a white "i", as the desktop's information icons show it.
        p.setBrush(disabled ? ink : kInformationBlue);
        p.drawEllipse(QRectF(0.03, 0.03, 0.94, 0.94));
        p.setBrush(Qt::white);
        p.drawEllipse(QRectF(0.42, 0.18, 0.16, 0.16));
        p.drawRect(QRectF(0.43, 0.41, 0.14, 0.41));
        break;
    }
    }
}

class GlyphIconEngine : public QIconEngine {
public:
    explicit GlyphIconEngine(Glyph glyph) : m_glyph(glyph) {}

    void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode, QIcon::State) override {
        // For example, a 24×16 rectangle gives a side of 16, shifted (24 − 16) / 2 = 4 pixels to
        // the right and not shifted down.
        const qreal side = std::min(rect.width(), rect.height());
        // Saved and restored so that the caller's painter gets its transform, pen and brush back.
        painter->save();
        painter->setRenderHint(QPainter::Antialiasing);
        painter->translate(rect.x() + (rect.width() - side) / 2,
                           rect.y() + (rect.height() - side) / 2);
        painter->scale(side, side);
        DrawGlyph(*painter, m_glyph, mode == QIcon::Disabled);
        painter->restore();
    }

    QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State state) override {
        QPixmap picture(size);
        picture.fill(Qt::transparent);
        QPainter painter(&picture);
        paint(&painter, QRect(QPoint(0, 0), size), mode, state);
        return picture;
    }

    QIconEngine* clone() const override { return new GlyphIconEngine(m_glyph); }

private:
    Glyph m_glyph;
};

} // namespace

QIcon DrawnIcon(Glyph glyph) {
    return QIcon(new GlyphIconEngine(glyph));
}

} // namespace veltrona
