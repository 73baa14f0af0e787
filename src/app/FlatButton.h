// A flat push button of the main window ("Choose Color"), with the dotted mark of the keyboard
// focus that the other painted controls show.
#pragma once

#include <QPushButton>

namespace veltrona {

class FlatButton : public QPushButton {
    Q_OBJECT
public:
    FlatButton(const QString& text, QWidget* parent);

protected:
    void paintEvent(QPaintEvent* event) override;
};

} // namespace veltrona
