// An owner-drawn command button of the main window: a gradient face with a white caption, and
// "Process" in blue on the last painted face while it is pressed.
#pragma once

#include "options/Colour.h"

#include <QPushButton>

namespace veltrona {

class CommandButton : public QPushButton {
    Q_OBJECT
public:
    CommandButton(const QString& caption, Colour faceBase, QWidget* parent);
    Colour faceBase() const { return m_faceBase; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    Colour m_faceBase;
};

// The face colour of each command button: green for loading, red for exit, blue otherwise.
Colour FaceBaseForCommand(int commandId);

} // namespace veltrona
