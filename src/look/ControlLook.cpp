#include "ControlLook.h"

#include <QPalette>
#include <QWidget>

namespace veltrona {

QString ShownText(const char* text) {
    return QString::fromUtf8(text)
        .replace(QStringLiteral("\r\n"), QStringLiteral("\n"))
        .replace(QLatin1Char('\r'), QLatin1Char('\n'));
}

void SetControlColours(QWidget* control, const std::optional<QColor>& background,
                       const std::optional<QColor>& text) {
    QPalette palette = control->palette();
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
