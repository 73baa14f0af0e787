// The balloon that shows one hover-help text: the title "Information:" with the information icon
// above the text, yellow on dark blue, lines wrapped at 300 pixels, a stem pointing at the mouse.
#pragma once

#include <QColor>
#include <QFont>
#include <QIcon>
#include <QPainterPath>
#include <QStringList>
#include <QWidget>

class QFontMetrics;

namespace veltrona {

class TooltipBalloon : public QWidget {
    Q_OBJECT
public:
    static constexpr int MaxTextWidth = 300;
    static inline const QColor TextColour{255, 255, 0};
    static inline const QColor BackgroundColour{25, 29, 98};

    explicit TooltipBalloon(QWidget* owner);

    // Shows the text for the mouse pointer at that screen point: the balloon hangs below the
    // pointer with its stem pointing at it, or stands above it where the screen ends.
    void showTip(const QString& text, const QPoint& pointer);

    QString title() const;
    // The lines as shown: the text split at each carriage return, long lines wrapped.
    QStringList lines() const { return m_lines; }

    // Splits a text at its carriage returns and wraps each part between words so that no line
    // is wider than maxWidth (a single word wider than that keeps its line). Blanks and
    // ampersands are shown as they are.
    static QStringList TipLines(const QString& text, const QFont& font, int maxWidth);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;

private:
    QPainterPath outline() const;

    QFont m_titleFont;
    QIcon m_icon;
    QStringList m_lines;
    bool m_stemOnTop = true;
    int m_stemX = 0;
};

} // namespace veltrona
