// A check box whose text stands left of its box, the box at the right end.
#pragma once

#include <QCheckBox>

namespace veltrona {

class LeftTextCheckBox : public QCheckBox {
    Q_OBJECT
public:
    LeftTextCheckBox(const QString& text, QWidget* parent);

protected:
    void paintEvent(QPaintEvent* event) override;
    bool hitButton(const QPoint& pos) const override;
};

} // namespace veltrona
