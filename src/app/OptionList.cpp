#include "OptionList.h"

#include "ButtonFace.h"
#include "FocusMark.h"

#include <QAbstractItemView>
#include <QAccessibleWidget>
#include <QApplication>
#include <QPainter>
#include <QPointer>
#include <QProxyStyle>
#include <QStyleOptionComboBox>

namespace veltrona {

namespace {

constexpr int EdgeWidth = 2;   // the sunken edge
constexpr int ArrowWidth = 13; // the arrow button
constexpr int TextIndent = 2;  // between the edge and the text

// The application's style, except that an open list drops below its box as a plain list that
// shows a given number of rows, instead of opening over the box as a menu.
class DropDownStyle : public QProxyStyle {
public:
    int styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget,
                  QStyleHintReturn* returnData) const override {
        if (hint == SH_ComboBox_Popup)
            return 0;
        return QProxyStyle::styleHint(hint, option, widget, returnData);
    }
};

QStyle* TheDropDownStyle() {
    static QPointer<QStyle> style;
    if (!style) {
        style = new DropDownStyle;
        style->setParent(qApp);
    }
    return style;
}

// The face of the list texts: narrower than the window's, at the same pixel size, so that the
// longest item of each list fits its box as the desktop's list boxes show them.
QFont ListFont(const QFont& windowFont) {
    QFont font(QStringLiteral("Liberation Sans Narrow"));
    font.setPixelSize(windowFont.pixelSize() > 0 ? windowFont.pixelSize() : 11);
    return font;
}

// What screen readers learn of a list: its name is the caption beside it (the accessible name
// the window gives it) and its value the chosen item. Qt's own list reads the chosen item as the
// name on Linux, so that the Yaw, Pitch and Vertical limit lists all read " auto".
class AccessibleOptionList : public QAccessibleWidget {
public:
    explicit AccessibleOptionList(OptionList* list)
        : QAccessibleWidget(list, QAccessible::ComboBox) {}

    QString text(QAccessible::Text t) const override {
        const auto* list = static_cast<const OptionList*>(widget());
        if (t == QAccessible::Value)
            return list->currentText().trimmed();
        if (t == QAccessible::Name && !list->accessibleName().isEmpty())
            return list->accessibleName();
        return QAccessibleWidget::text(t);
    }

    QStringList actionNames() const override {
        return QStringList{showMenuAction()} + QAccessibleWidget::actionNames();
    }

    void doAction(const QString& action) override {
        if (action == showMenuAction() || action == pressAction())
            static_cast<OptionList*>(widget())->showPopup();
        else
            QAccessibleWidget::doAction(action);
    }
};

QAccessibleInterface* AccessibleOptionListOf(const QString& className, QObject* object) {
    if (className == QLatin1String(OptionList::staticMetaObject.className()))
        if (auto* list = qobject_cast<OptionList*>(object))
            return new AccessibleOptionList(list);
    return nullptr;
}

} // namespace

OptionList::OptionList(int openHeight, QWidget* parent)
    : QComboBox(parent), m_openHeight(openHeight) {
    static const bool accessible = [] {
        QAccessible::installFactory(AccessibleOptionListOf);
        return true;
    }();
    Q_UNUSED(accessible);
    setStyle(TheDropDownStyle());
    setFont(ListFont(QApplication::font()));
}

void OptionList::changeEvent(QEvent* event) {
    // A new style, face or colours make Qt build the open list's window at once, if it is not
    // there yet: for each of the nine lists before the main window first shows, when their look
    // is set. Until the list first opens, the box takes the change alone; the open list's window
    // is built then, and takes the box's style, face and colours.
    const QEvent::Type type = event->type();
    if ((type == QEvent::StyleChange || type == QEvent::FontChange ||
         type == QEvent::PaletteChange) &&
        !openListBuilt()) {
        QWidget::changeEvent(event);
        return;
    }
    QComboBox::changeEvent(event);
}

bool OptionList::openListBuilt() const {
    // The open list is a window of its own among the box's children.
    for (const QObject* child : children())
        if (child->isWidgetType() && static_cast<const QWidget*>(child)->isWindow())
            return true;
    return false;
}

QRect OptionList::arrowArea() const {
    const QRect inside = rect().adjusted(EdgeWidth, EdgeWidth, -EdgeWidth, -EdgeWidth);
    return QRect(inside.right() - ArrowWidth + 1, inside.top(), ArrowWidth, inside.height());
}

QRect OptionList::textArea() const {
    const QRect inside = rect().adjusted(EdgeWidth, EdgeWidth, -EdgeWidth, -EdgeWidth);
    return QRect(inside.left() + TextIndent, inside.top(),
                 arrowArea().left() - 1 - inside.left() - TextIndent, inside.height());
}

void OptionList::showPopup() {
    // The rows that fit between the box's bottom and the open height; Qt sizes the open list
    // after the number of rows it may show. Its frame is known once it has been shown.
    const int room = m_openHeight - height();
    const int row = std::max(1, view()->sizeHintForRow(0));
    setMaxVisibleItems(std::max(1, room / row));
    QComboBox::showPopup();
    QWidget* open = view()->window();
    if (open->height() > room && maxVisibleItems() > 1) {
        const int over = open->height() - room;
        setMaxVisibleItems(std::max(1, maxVisibleItems() - (over + row - 1) / row));
        QComboBox::showPopup();
    }
}

void OptionList::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    const QRect inside = rect().adjusted(EdgeWidth, EdgeWidth, -EdgeWidth, -EdgeWidth);
    painter.fillRect(inside, palette().color(QPalette::Base));
    DrawSunkenEdge(painter, rect());

    // The arrow button: raised, or flat while the list is open.
    const QRect arrow = arrowArea();
    const bool open = openListBuilt() && view()->isVisible();
    painter.fillRect(arrow, QColor(212, 208, 200));
    if (open)
        DrawThinSunkenBorder(painter, arrow);
    else
        DrawRaisedEdge(painter, arrow);
    const QColor arrowColour = isEnabled() ? QColor(0, 0, 0) : QColor(128, 128, 128);
    const QPoint tip = arrow.center() + QPoint(open ? 1 : 0, open ? 3 : 2);
    for (int i = 0; i < 4; ++i)
        painter.fillRect(tip.x() - i, tip.y() - i, 2 * i + 1, 1, arrowColour);

    // The chosen item, shown selected while the list has the keyboard focus.
    const QRect text = textArea();
    QColor ink = palette().color(QPalette::Text);
    if (hasFocus() && !open) {
        const QRect selected = text.adjusted(-1, 1, 0, -1);
        painter.fillRect(selected, palette().color(QPalette::Highlight));
        DrawFocusMark(painter, selected, palette().color(QPalette::HighlightedText));
        ink = palette().color(QPalette::HighlightedText);
    }
    painter.setClipRect(text);
    painter.setPen(ink);
    painter.setFont(font());
    painter.drawText(text, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, currentText());
}

} // namespace veltrona
