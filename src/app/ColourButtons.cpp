#include "ColourButtons.h"

#include "MainWindow.h"
#include "options/ControlIds.h"
#include "platform/Dialogs.h"

#include <QColorDialog>

namespace veltrona {

QColorDialog* PickColor(QObject* context, std::function<void(std::optional<Colour>)> done) {
    platform::ColourRequest request;
    request.initial = QColor(255, 255, 255);
    return platform::OpenColourDialog(
        context, request, [done = std::move(done)](std::optional<QColor> chosen) {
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
    if (!p || p->open)
        return;
    p->open = true;
    p->dialog = PickColor(this, [this, buttonId](std::optional<Colour> chosen) {
        Picker* done = picker(buttonId);
        done->open = false;
        done->dialog = nullptr;
        // Cancel keeps the colour the option had; the dialog's initial white is not taken.
        if (!chosen)
            return;
        OptionSet options = m_window.readOptions();
        if (buttonId == ids::HtmlBgColorButton)
            options.htmlBgColor = *chosen;
        else
            options.blackAreaColor = *chosen;
        m_window.writeOptions(options);
    });
}

void ColourButtons::closeDialogs() {
    for (Picker& p : m_pickers) {
        if (p.dialog) {
            QObject::disconnect(p.dialog, nullptr, this, nullptr);
            delete p.dialog.data();
        }
        p.dialog = nullptr;
        p.open = false;
    }
}

} // namespace veltrona
