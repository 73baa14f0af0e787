// A drop-down list of the main window. Closed, it reads like the desktop's classic list box: a
// sunken edge, the chosen item on the list's own colours in a narrow face so that every item
// fits the box's width, and a small arrow button; with the keyboard focus the item is shown
// selected. Open, it drops below the box and reaches down to the list's open height, scrolling
// when its items need more.
#pragma once

#include <QComboBox>

namespace veltrona {

class OptionList : public QComboBox {
    Q_OBJECT
public:
    // openHeight: the height from the box's top to the bottom of the open list.
    OptionList(int openHeight, QWidget* parent);

    int openHeight() const { return m_openHeight; }

    // Where the closed box shows the chosen item's text; it is clipped to this area.
    QRect textArea() const;
    // The arrow button at the right end of the closed box.
    QRect arrowArea() const;

    void showPopup() override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    bool openListBuilt() const;

    int m_openHeight;
};

} // namespace veltrona
