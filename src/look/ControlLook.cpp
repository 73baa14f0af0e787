/*
 * Holds shared look helpers: the design font, a keeper that puts that font back whenever the
 * application font changes, conversion of carriage-return texts to newlines, and palette colouring
 * for one control. KeepDesignFont installs the keeper once on the application and then sets the
 * font.
 */
#include "ControlLook.h"

#include <QApplication>
#include <QEvent>
#include <QPalette>
#include <QWidget>

namespace veltrona {

namespace {

// Sets the design font back whenever the application's font changes to another.
class DesignFontKeeper : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        // Setting the font raises another ApplicationFontChange, but the fonts then compare equal,
        // so the filter does not loop.
        if (watched == qApp && event->type() == QEvent::ApplicationFontChange &&
            !(QApplication::font() == DesignFont()))
            QApplication::setFont(DesignFont());
        return QObject::eventFilter(watched, event);
    }
};

} // namespace

QFont DesignFont() {
    QFont font(QStringLiteral("Liberation Sans"));
    // The size is set in pixels, not points.
    font.setPixelSize(11);
    font.setWeight(QFont::Normal);
    font.setStyle(QFont::StyleNormal);
    font.setUnderline(false);
    font.setStrikeOut(false);
    font.setCapitalization(QFont::MixedCase);
    // No stretch is given: the lists' narrow face must stay free to be found by its own width.
    return font;
}

void KeepDesignFont() {
    // The keeper is created once per process and parented to qApp, so it is deleted with the
    // application. Later calls only set the font again.
    static DesignFontKeeper* keeper = nullptr;
    if (!keeper) {
        keeper = new DesignFontKeeper(qApp);
        qApp->installEventFilter(keeper);
    }
    QApplication::setFont(DesignFont());
}

// "\r\n" is replaced first so that the pair becomes one newline; then each lone "\r" is replaced.
// For example, "a\r\nb\rc" becomes "a\nb\nc".
QString ShownText(const char* text) {
    return QString::fromUtf8(text)
        .replace(QStringLiteral("\r\n"), QStringLiteral("\n"))
        .replace(QLatin1Char('\r'), QLatin1Char('\n'));
}

void SetControlColours(QWidget* control, const std::optional<QColor>& background,
                       const std::optional<QColor>& text) {
    QPalette palette = control->palette();
    // An absent colour leaves those palette roles as they were. Auto-fill makes the widget paint
    // the new background.
    if (background) {
        palette.setColor(QPalette::Window, *background);
        palette.setColor(QPalette::Base, *background);
        palette.setColor(QPalette::Button, *background);
        control->setAutoFillBackground(true);
    }
    if (text) {
        palette.setColor(QPalette::WindowText, *text);
        palette.setColor(QPalette::Text, *text);
        palette.setColor(QPalette::ButtonText, *text);
    }
    control->setPalette(palette);
}

} // namespace veltrona
