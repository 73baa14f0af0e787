// The two "Choose Color" buttons: 129 for the page background (swatch 128) and 149 for the
// black areas of the viewer (swatch 150), each with its own colour dialog.
#pragma once

#include "options/Colour.h"

#include <QObject>
#include <QPoint>
#include <QPointer>
#include <functional>
#include <optional>

class QColorDialog;
class QWidget;

namespace veltrona {

class MainWindow;

// Opens the colour dialog over the window: initial colour white, the program's 16 custom colours
// (shared by both buttons for the whole run), not modal, titled and placed by the request. It
// returns at once; done gets the chosen colour, or nothing when the user cancelled. done is not
// called once context is gone.
QColorDialog* PickColor(QWidget* window, QObject* context, const QString& title, QPoint offset,
                        std::function<void(std::optional<Colour>)> done);

class ColourButtons : public QObject {
    Q_OBJECT
public:
    explicit ColourButtons(MainWindow& window);
    ~ColourButtons() override;

    // A click on button 129 or 149 opens its dialog, "Html BGColor" or "Black Area Color", the
    // second one offset from where the first opens; a click while it is open brings it to the
    // front. The chosen colour becomes the option and the colour of its swatch; Cancel keeps the
    // colour it had.
    void click(int buttonId);

    bool isPickerOpen(int buttonId) const;

    // Closes the open colour dialogs without taking a colour from them (the program ends).
    void closeDialogs();

private:
    struct Picker {
        int buttonId;
        bool open = false;
        QPointer<QColorDialog> dialog;
    };
    Picker* picker(int buttonId);

    MainWindow& m_window;
    Picker m_pickers[2];
};

} // namespace veltrona
