/*
 * Draws one hover tip in a frameless, always-on-top window: a rounded body with a stem, the icon
 * and a bold title, then the wrapped lines. showTip does the work. It wraps the text through
 * TipLines, sizes the window from the widest line and the line count, and places it below or above
 * the pointer inside the screen's available area. It records m_stemOnTop and m_stemX, then masks
 * the window to outline(). outline() depends on those two fields and on the current size, so they
 * must be set before the mask is built or anything is painted. A mouse press anywhere on the
 * balloon hides it.
 */
#include "TooltipBalloon.h"

#include "look/DrawnIcons.h"

#include <QBitmap>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QMouseEvent>
#include <QPainter>
#include <QScreen>
#include <QTextLayout>

#include <algorithm>

namespace veltrona {

namespace {

// kMargin pads all four sides of the body, and the height arithmetic in showTip and paintEvent
// must match.
constexpr int kMargin = 8;
constexpr int kCornerRadius = 8;
constexpr int kStemHeight = 14;
constexpr int kStemWidth = 16;
constexpr int kStemInset = 18; // from the balloon's side to the stem's tip, where there is room
constexpr int kIconSize = 16;
constexpr int kBelowPointer = 18; // the stem points just below the pointer's arrow
constexpr int kAbovePointer = 2;
constexpr int kIconGap = 5;
constexpr int kTitleGap = 4;
const QColor kEdgeColour(0, 0, 0);

} // namespace

TooltipBalloon::TooltipBalloon(QWidget* owner)
    : QWidget(owner, Qt::ToolTip | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint |
                         Qt::WindowDoesNotAcceptFocus) {
    setObjectName(QStringLiteral("tooltipBalloon"));
    // The tip shows over whatever window is active and never takes the focus from it.
    setAttribute(Qt::WA_ShowWithoutActivating);
    // The title font copies the widget font once, here in the constructor, so later font changes
    // on the widget do not reach it.
    m_titleFont = font();
    m_titleFont.setBold(true);
    m_icon = DrawnIcon(Glyph::Information);
}

QString TooltipBalloon::title() const {
    return QStringLiteral("Information:");
}

// Each carriage-return part gets its own layout, and word wrap breaks only between words. An empty
// part, such as the one between two consecutive carriage returns, still yields one empty line
// through the any flag. So "a\r\rb" gives three lines.
QStringList TooltipBalloon::TipLines(const QString& text, const QFont& font, int maxWidth) {
    QStringList lines;
    QTextOption option;
    option.setWrapMode(QTextOption::WordWrap);
    for (const QString& part : text.split(QLatin1Char('\r'))) {
        QTextLayout layout(part, font);
        layout.setTextOption(option);
        layout.beginLayout();
        bool any = false;
        for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
            line.setLineWidth(maxWidth);
            lines << part.mid(line.textStart(), line.textLength());
            any = true;
        }
        layout.endLayout();
        if (!any)
            lines << QString();
    }
    return lines;
}

void TooltipBalloon::showTip(const QString& text, const QPoint& pointer) {
    // The lines are kept for paintEvent, which must draw exactly what was measured here.
    m_lines = TipLines(text, font(), MaxTextWidth);

    const QFontMetrics metrics(font());
    const QFontMetrics titleMetrics(m_titleFont);
    // The width is at least the icon, the gap and the title. Each line counts for at most
    // MaxTextWidth, so a single word wider than 300 pixels still counts as 300.
    int contentWidth = kIconSize + kIconGap + titleMetrics.horizontalAdvance(title());
    for (const QString& line : m_lines)
        contentWidth =
            std::max(contentWidth, std::min(MaxTextWidth, metrics.horizontalAdvance(line)));
    const int titleHeight = std::max(kIconSize, titleMetrics.height());
    // For example, a 16-pixel title row, 3 lines at a spacing of 14, and margins of 8 give 8 + 16
    // + 4 + 42 + 8 = 78. Adding the 14-pixel stem makes the window 92 pixels tall.
    const int bodyHeight =
        kMargin + titleHeight + kTitleGap + int(m_lines.size()) * metrics.lineSpacing() + kMargin;
    const QSize size(contentWidth + 2 * kMargin, bodyHeight + kStemHeight);

    // Below the pointer with the stem on top; above it where the screen's bottom would cut it.
    const QScreen* screen = QGuiApplication::screenAt(pointer);
    // With no screen at the pointer, the area is the balloon's own rectangle at the pointer. The
    // test below then fails (18 <= 0), so the balloon goes above the pointer at x = pointer.x,
    // with the stem at 8.
    const QRect area = screen ? screen->availableGeometry() : QRect(pointer, size);
    QPoint pointAt = pointer + QPoint(0, kBelowPointer);
    // QRect::bottom() is top + height - 1, hence the + 1.
    m_stemOnTop = pointAt.y() + size.height() <= area.bottom() + 1;
    if (!m_stemOnTop)
        pointAt = pointer - QPoint(0, kAbovePointer);
    int x = pointAt.x() - kStemInset;
    // Keeps the right edge inside the area. max is applied last, so the left edge wins when the
    // balloon is wider than the area.
    x = std::max(area.left(), std::min(x, area.right() + 1 - size.width()));
    // Above the pointer, the window's bottom sits at pointAt, so the stem tip is 2 pixels above
    // the pointer.
    const int y = m_stemOnTop ? pointAt.y() : pointAt.y() - size.height();
    // The stem is kept at least one corner radius from each side so that it meets a straight edge.
    // For a pointer at x 100 on a screen starting at 0, x = 82 and the stem is at 18.
    m_stemX = std::clamp(pointAt.x() - x, kCornerRadius, size.width() - kCornerRadius);

    resize(size);
    move(x, y);
    // The window takes the balloon's shape, edge included.
    QBitmap shape(size);
    shape.fill(Qt::color0);
    {
        QPainter painter(&shape);
        painter.setPen(Qt::color1);
        painter.setBrush(Qt::color1);
        painter.drawPath(outline());
    }
    setMask(shape);
    show();
    raise();
    // Repaints even when the size did not change, because the text may be new.
    update();
}

QPainterPath TooltipBalloon::outline() const {
    const int top = m_stemOnTop ? kStemHeight : 0;
    // The body leaves room for the stem, and the - 1 keeps the 1-pixel pen inside the widget.
    const QRectF body(0, top, width() - 1, height() - kStemHeight - 1);
    QPainterPath bodyPath;
    bodyPath.addRoundedRect(body, kCornerRadius, kCornerRadius);

    // The stem leans from the tip back into the body.
    QPolygonF stem;
    // The stem leans right if there is room before the corner, otherwise left. For a width of 200
    // and the stem at 180, 196 is not below 192, so the base is 164.
    const double base =
        m_stemX + (m_stemX + kStemWidth < width() - kCornerRadius ? kStemWidth : -kStemWidth);
    if (m_stemOnTop)
        stem << QPointF(m_stemX, 0) << QPointF(m_stemX, top + 2) << QPointF(base, top + 2);
    else
        stem << QPointF(m_stemX, height() - 1) << QPointF(m_stemX, body.bottom() - 2)
             << QPointF(base, body.bottom() - 2);
    QPainterPath stemPath;
    stemPath.addPolygon(stem);
    stemPath.closeSubpath();
    // The union makes one path, so the edge is drawn around the whole shape with no line between
    // the stem and the body.
    return bodyPath.united(stemPath);
}

void TooltipBalloon::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(kEdgeColour);
    painter.setBrush(BackgroundColour);
    painter.drawPath(outline());

    // Content starts below the stem (when the stem is on top) plus the margin, the same arithmetic
    // as in showTip.
    const int top = (m_stemOnTop ? kStemHeight : 0) + kMargin;
    const QFontMetrics titleMetrics(m_titleFont);
    const int titleHeight = std::max(kIconSize, titleMetrics.height());
    // The icon is centred vertically in the title row.
    m_icon.paint(&painter,
                 QRect(kMargin, top + (titleHeight - kIconSize) / 2, kIconSize, kIconSize));

    painter.setPen(TextColour);
    painter.setFont(m_titleFont);
    // drawText at a point takes the baseline, so the title is centred in its row and then dropped
    // by its ascent.
    const int titleBaseline =
        top + (titleHeight - titleMetrics.height()) / 2 + titleMetrics.ascent();
    painter.drawText(kMargin + kIconSize + kIconGap, titleBaseline, title());

    // Plain text drawing: no mnemonic handling, so an ampersand shows as itself.
    painter.setFont(font());
    const QFontMetrics metrics(font());
    // Each next line is one lineSpacing lower, matching the line count times lineSpacing that
    // showTip reserved.
    int baseline = top + titleHeight + kTitleGap + metrics.ascent();
    for (const QString& line : m_lines) {
        painter.drawText(kMargin, baseline, line);
        baseline += metrics.lineSpacing();
    }
}

void TooltipBalloon::mousePressEvent(QMouseEvent*) {
    hide();
}

} // namespace veltrona
