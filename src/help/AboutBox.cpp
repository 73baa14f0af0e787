/*
 * Builds and runs the modal About box in dialog units, so its layout scales with the box's font.
 * Clicks on its two link labels go through an event filter. Each label carries its numeric ID as
 * its object name, and ControlId reads it back so AboutEvents can tell the labels apart. ShowAbout
 * lays out the icon, a table of label rows and a separator, then blocks in exec until the box
 * closes. Every widget is a child of the dialog on the stack, so all of them go when it returns.
 */
#include "AboutBox.h"

#include "DialogUnits.h"
#include "help/MakerAddresses.h"
#include "look/ControlLook.h"
#include "options/ProgramVersion.h"
#include "platform/ResourceImages.h"
#include "platform/Shell.h"

#include <QCursor>
#include <QDialog>
#include <QLabel>
#include <QMouseEvent>
#include <QObject>
#include <optional>

namespace veltrona {

namespace {

const QColor kBoxBlue(20, 50, 195);
const QColor kProductText(180, 170, 95);
const QColor kBuildText(0, 0, 85);
const QColor kLinkText(220, 210, 120);
const QColor kLinkNavy(0, 0, 127);
// The box's size in dialog units; pixels() converts it with the font's base units.
constexpr QSize kBoxUnits(210, 220);
constexpr QPoint kIconUnits(10, 5);
constexpr QRect kSeparatorUnits(10, 35, 190, 2);
// The icon stays 32 pixels square at any font; only its position scales.
constexpr int kIconPixels = 32;

// One row of the label table: ID, place in dialog units, text, alignment, frame, and colours.
struct AboutLabelRow {
    int id;
    QRect units;
    QString text;
    bool centred;
    bool sunken;
    QColor textColour;
    std::optional<QColor> background; // none: transparent
};

class AboutEventFilter : public QObject {
public:
    using QObject::QObject;

protected:
    // The box's handler goes first; events it does not handle get QObject's default filtering.
    bool eventFilter(QObject* watched, QEvent* event) override {
        return AboutEvents(watched, event) || QObject::eventFilter(watched, event);
    }
};

// toInt gives 0 for a name that is not a number, such as "icon". That matches no label ID, so such
// objects fall to the default case.
int ControlId(const QObject* object) {
    return object->objectName().toInt();
}

} // namespace

bool AboutEvents(QObject* watched, QEvent* event) {
    // A link label reports a click when the left button goes down on it, as a notifying static
    // label does; the second press of a double click reports nothing.
    if (event->type() != QEvent::MouseButtonPress)
        return false;
    // The cast holds because only mouse-press events reach this line.
    if (static_cast<QMouseEvent*>(event)->button() != Qt::LeftButton)
        return false;
    switch (ControlId(watched)) {
    case AboutMailLink:
        platform::OpenWithDesktop(QStringLiteral("mailto:") +
                                  QString::fromLatin1(SupportMailAddress));
        return true;
    case AboutWebLink:
        platform::OpenWithDesktop(QString::fromLatin1(MakerWebAddress));
        return true;
    default:
        return false;
    }
}

void ShowAbout(QWidget* mainWindow, const QCursor& linkCursor) {
    // CustomizeWindowHint keeps only the hints listed: a title bar, a system menu and a close
    // button.
    QDialog box(mainWindow, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                                Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
    box.setObjectName(QStringLiteral("about"));
    box.setWindowTitle(QStringLiteral("About"));
    const QSize base = DialogBaseUnits(box.font());
    const auto pixels = [&base](const QRect& units) { return DialogUnitsToPixels(units, base); };
    // Only the size of a rectangle set at the origin is used: 210 by 220 units, converted to
    // pixels.
    box.setFixedSize(pixels(QRect(QPoint(0, 0), kBoxUnits)).size());
    QPalette palette = box.palette();
    palette.setColor(QPalette::Window, kBoxBlue);
    box.setPalette(palette);
    box.setAutoFillBackground(true);

    const QIcon icon = platform::LoadIconResource(QStringLiteral("VIDEO"));
    auto* picture = new QLabel(&box);
    picture->setObjectName(QStringLiteral("icon"));
    picture->setPixmap(icon.pixmap(kIconPixels, kIconPixels));
    // The position comes from units through a rectangle with no size, while the size stays in raw
    // pixels.
    picture->setGeometry(
        QRect(pixels(QRect(kIconUnits, QSize())).topLeft(), QSize(kIconPixels, kIconPixels)));

    // Each place is in dialog units. The two links share a row at y 169, mail on the left from 0
    // to 70 and the web link from 70.
    const std::vector<AboutLabelRow> labels = {
        {AboutProductLabel, QRect(45, 5, 140, 30),
         ShownText("Veltrona Flash Internet Publisher\r\nby Veltrona Inc. "), true, false,
         kProductText, kBoxBlue},
        {AboutBuildLabel, QRect(150, 38, 50, 10), QString::fromLatin1(ProgramBuildLabel), false,
         false, kBuildText, std::nullopt},
        {AboutWebLink, QRect(70, 169, 141, 11), QString::fromLatin1(MakerWebAddress), true, true,
         kLinkText, kLinkNavy},
        {AboutMailLink, QRect(0, 169, 70, 11), QStringLiteral("email: VT Inc."), true, true,
         kLinkText, kLinkNavy},
    };
    // A single filter, owned by the box, serves both link labels.
    auto* events = new AboutEventFilter(&box);
    for (const AboutLabelRow& row : labels) {
        auto* label = new QLabel(row.text, &box);
        // The ID stored as the object name is what ControlId reads back when a click arrives.
        label->setObjectName(QString::number(row.id));
        // Plain text keeps the addresses and the product text from being read as rich text.
        label->setTextFormat(Qt::PlainText);
        label->setWordWrap(true);
        label->setAlignment((row.centred ? Qt::AlignHCenter : Qt::AlignLeft) | Qt::AlignTop);
        label->setGeometry(pixels(row.units));
        if (row.sunken) {
            label->setFrameStyle(QFrame::Panel | QFrame::Sunken);
            label->setLineWidth(1);
        }
        SetControlColours(label, row.background, row.textColour);
        // Widgets are made in table order, so the separator comes right after the product label.
        if (row.id == AboutProductLabel) {
            // Created in table order, the separator comes right after the product label.
            auto* separator = new QFrame(&box);
            separator->setObjectName(QStringLiteral("separator"));
            separator->setFrameStyle(QFrame::HLine | QFrame::Sunken);
            separator->setGeometry(pixels(kSeparatorUnits));
        }
        if (row.id == AboutWebLink || row.id == AboutMailLink) {
            label->setCursor(linkCursor);
            label->installEventFilter(events);
        }
    }

    box.setWindowIcon(icon);
    box.exec();
}

} // namespace veltrona
