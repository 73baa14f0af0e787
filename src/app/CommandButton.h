// An owner-drawn command button of the main window: a thin sunken border around a gradient face
// with a white caption; while it is pressed, the face painted last stays, with a sunken edge and
// "Process" in blue on it in place of the caption.
#pragma once

#include "options/Colour.h"

#include <QPixmap>
#include <QPushButton>

namespace veltrona {

class CommandButton : public QPushButton {
    Q_OBJECT
public:
    CommandButton(const QString& caption, Colour faceBase, QWidget* parent);
    Colour faceBase() const { return m_faceBase; }

    // The part inside the thin border, where the face is painted.
    QRect itemRect() const { return rect().adjusted(1, 1, -1, -1); }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void paintFace();

    Colour m_faceBase;
    QPixmap m_lastFace; // the gradient face as painted last, shown under a press
};

// The face colour of each command button: green for loading, red for exit, blue otherwise.
Colour FaceBaseForCommand(int commandId);

} // namespace veltrona
