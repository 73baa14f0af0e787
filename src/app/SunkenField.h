// A text field of the main window that the controls table asks to be bordered: a sunken edge
// drawn in the desktop's 3-D colours, which shows on the window's grey as the flat outline of the
// usual field does not.
#pragma once

#include <QLineEdit>

namespace veltrona {

class SunkenField : public QLineEdit {
    Q_OBJECT
public:
    SunkenField(const QString& text, QWidget* parent);

protected:
    void paintEvent(QPaintEvent* event) override;
};

} // namespace veltrona
