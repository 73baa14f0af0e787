// A group frame of the main window: an etched line round its area and its caption on a
// coloured background at the top left. Clicks pass through it to what lies below.
#pragma once

#include <QGroupBox>

namespace veltrona {

class FrameBox : public QGroupBox {
    Q_OBJECT
public:
    // The caption's background is the palette's Window colour, its text the WindowText colour.
    FrameBox(const QString& caption, const QColor& captionBackground, const QColor& captionText,
             QWidget* parent);

protected:
    void paintEvent(QPaintEvent* event) override;
};

} // namespace veltrona
