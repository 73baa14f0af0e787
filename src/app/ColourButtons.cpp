/*
 * Opens a colour dialog for each of two option buttons and writes the chosen colour into the
 * window's options. ColourButtons keeps one Picker per button, holding an open flag and the
 * dialog. A click on an open button raises its dialog; otherwise click opens one through
 * PickColor, using the title and offset from DialogLooks. The dialog's callback clears the Picker
 * before applying the choice. closeDialogs, which the destructor also runs, closes any open dialog
 * and resets every Picker.
 */
#include "ColourButtons.h"

#include "MainWindow.h"
#include "look/ControlIds.h"
#include "platform/Dialogs.h"

#include <QColorDialog>
#include <algorithm>
#include <iterator>

namespace veltrona {

namespace {

// Each button's dialog: its title, and where it opens relative to the first one's place, so that
// both open at once can be told apart.
struct DialogLook {
    int buttonId;
    const char* title;
    QPoint offset;
};
// Every button in m_pickers needs a row here: click uses the found entry without checking for the
// end.
constexpr DialogLook DialogLooks[] = {
    {ids::HtmlBgColorButton, "Html BGColor", {0, 0}},
    {ids::BlackAreaColorButton, "Black Area Color", {48, 48}},
};

} // namespace

// The dialog always starts at white; a cancel arrives as nullopt and reaches done unchanged.
QColorDialog* PickColor(QWidget* window, QObject* context, const QString& title, QPoint offset,
                        std::function<void(std::optional<Colour>)> done) {
    platform::ColourRequest request;
    request.initial = QColor(255, 255, 255);
    request.title = title;
    request.offset = offset;
    return platform::OpenColourDialog(
        window, context, request, [done = std::move(done)](std::optional<QColor> chosen) {
            if (chosen)
                done(MakeColour(chosen->red(), chosen->green(), chosen->blue()));
            else
                done(std::nullopt);
        });
}

ColourButtons::ColourButtons(MainWindow& window)
    : QObject(&window), m_window(window), m_pickers{{ids::HtmlBgColorButton, false, {}},
                                                    {ids::BlackAreaColorButton, false, {}}} {}

ColourButtons::~ColourButtons() {
    closeDialogs();
}

// Unknown ids give nullptr, which click ignores and isPickerOpen reports as closed.
ColourButtons::Picker* ColourButtons::picker(int buttonId) {
    for (Picker& p : m_pickers)
        if (p.buttonId == buttonId)
            return &p;
    return nullptr;
}

bool ColourButtons::isPickerOpen(int buttonId) const {
    for (const Picker& p : m_pickers)
        if (p.buttonId == buttonId)
            return p.open;
    return false;
}

void ColourButtons::click(int buttonId) {
    Picker* p = picker(buttonId);
    if (!p)
        return;
    if (p->open) {
        if (p->dialog)
            platform::RaiseColourDialog(p->dialog);
        return;
    }
    const auto look =
        std::find_if(std::begin(DialogLooks), std::end(DialogLooks),
                     [buttonId](const DialogLook& l) { return l.buttonId == buttonId; });
    // Set before the dialog exists, so a second click during opening finds the button open and
    // opens no second dialog.
    p->open = true;
    p->dialog = PickColor(&m_window, this, QString::fromUtf8(look->title), look->offset,
                          [this, buttonId](std::optional<Colour> chosen) {
                              // The Picker is found again by id rather than through a pointer
                              // captured when the dialog opened.
                              Picker* done = picker(buttonId);
                              done->open = false;
                              done->dialog = nullptr;
                              // Cancel keeps the colour the option had; the dialog's initial
                              // white is not taken.
                              if (!chosen)
                                  return;
                              // The whole option set is read and written back with one colour
                              // changed, so every other option keeps its current value.
                              OptionSet options = m_window.readOptions();
                              if (buttonId == ids::HtmlBgColorButton)
                                  options.htmlBgColor = *chosen;
                              else
                                  options.blackAreaColor = *chosen;
                              m_window.writeOptions(options);
                          });
}

// Pickers without a dialog are reset too, so afterwards every button opens a fresh dialog.
void ColourButtons::closeDialogs() {
    for (Picker& p : m_pickers) {
        if (p.dialog)
            platform::CloseColourDialog(p.dialog);
        p.dialog = nullptr;
        p.open = false;
    }
}

} // namespace veltrona
