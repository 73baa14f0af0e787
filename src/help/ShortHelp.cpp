/*
 * Builds the modal help window from the rows that ShortHelpLabels gives, setting each label's
 * font, frame and colours. It adds an exit button that plays a sound and then closes the window.
 * It blocks in exec until the window closes. Every widget is a child of the dialog on the stack
 * and goes when it returns.
 */
#include "ShortHelp.h"

#include "ShortHelpPage.h"
#include "look/ControlLook.h"
#include "look/Fonts.h"
#include "look/Palette.h"
#include "mediamodule/Sound.h"
#include "platform/ResourceImages.h"

#include <QDialog>
#include <QLabel>
#include <QPushButton>

namespace veltrona {

namespace {

void AddLabel(QDialog& window, const HelpLabelRow& row, const QFont& heading,
              const QFont& section) {
    // ShownText prepares each row's text, and plain-text format keeps it from being read as
    // markup.
    auto* label = new QLabel(ShownText(row.text), &window);
    label->setObjectName(QString::number(row.id));
    label->setTextFormat(Qt::PlainText);
    label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    label->setWordWrap(true);
    // The row's geometry is used as pixels, not scaled by the font as in the About box.
    label->setGeometry(row.geometry);
    // Rows marked as neither heading nor section keep the window's font.
    if (row.font == HelpFont::Heading)
        label->setFont(heading);
    else if (row.font == HelpFont::Section)
        label->setFont(section);
    // Sunken rows get a plain panel, Static rows a styled panel, and any other row no frame. The
    // line width set after this only shows where there is a frame.
    if (row.edge == HelpEdge::Sunken)
        label->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    else if (row.edge == HelpEdge::Static)
        label->setFrameStyle(QFrame::StyledPanel | QFrame::Sunken);
    label->setLineWidth(1);
    SetControlColours(label, row.background, row.textColour);
}

} // namespace

void ShowShortHelp(QWidget* mainWindow) {
    // Both fonts live as long as the window; everything built here goes when it closes.
    const QFont heading = MakeHelpHeadingFont();
    const QFont section = MakeHelpSectionFont();

    QDialog window(mainWindow, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                                   Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                                   Qt::WindowCloseButtonHint);
    window.setObjectName(QStringLiteral("shortHelp"));
    window.setWindowTitle(QStringLiteral("Help"));
    window.setWindowIcon(platform::LoadWindowIcon(QStringLiteral("VIDEO")));
    // The window's size is fixed in pixels, so it does not grow with the font.
    window.setFixedSize(ShortHelpWidth, ShortHelpHeight);
    QPalette palette = window.palette();
    palette.setColor(QPalette::Window, palette::HelpWindowGrey);
    window.setPalette(palette);
    window.setAutoFillBackground(true);

    for (const HelpLabelRow& row : ShortHelpLabels())
        AddLabel(window, row, heading, section);

    auto* exit = new QPushButton(QStringLiteral("Exit Help"), &window);
    exit->setObjectName(QString::number(ShortHelpExitId));
    exit->setFlat(true);
    exit->setAutoFillBackground(true);
    exit->setGeometry(ShortHelpExitGeometry);
    // The exit button clicks audibly; the caption bar's close box closes silently.
    QObject::connect(exit, &QPushButton::clicked, &window, [&window] {
        mediamodule::PlayResourceSound(QStringLiteral("tick"), QStringLiteral("sound3"));
        // The sound is started before accept ends exec and the window goes.
        window.accept();
    });

    window.exec();
}

} // namespace veltrona
