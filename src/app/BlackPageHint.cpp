/*
 * Decides whether a published page needs something no browser provides by itself and, once per
 * window, shows a notice naming the Option menu items that would avoid it. PagePlayingItems is the
 * single list of those items: PageNeedsFlash reads their options and BlackPageHintText names them
 * by their menu text. ShowBlackPageHintOnce records a dynamic property on the window so later
 * calls return nullptr, then lays a label over the title banner that hides on a click or after a
 * minute.
 */
#include "BlackPageHint.h"

#include "MainWindow.h"
#include "MenuTable.h"
#include "look/ControlIds.h"

#include <QEvent>
#include <QLabel>
#include <QStringList>
#include <QTimer>

namespace veltrona {

namespace {

// The flag is a dynamic property of the MainWindow object, so each window object shows the notice
// at most once.
constexpr const char* ShownProperty = "veltronaBlackPageHintShown";
constexpr int HintShownMs = 60000;
// Over the title banner, which holds no control.
constexpr int HintX = 105, HintY = 10, HintWidth = 800, HintHeight = 65;

// The item's text as the menu shows it, without its leading blanks.
QString MenuText(int commandId) {
    // The first item in any main menu with text and this command id wins; an id with no text
    // yields an empty name.
    for (const MenuRow& menu : MainMenus())
        for (const MenuItemRow& item : menu.items)
            if (item.text && item.commandId == commandId)
                return QString::fromLatin1(item.text).trimmed();
    return {};
}

// Hides the notice on a click.
class ClickToHide : public QObject {
public:
    using QObject::QObject;

protected:
    // Returns false so the press still reaches the label after it hides.
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::MouseButtonPress)
            static_cast<QWidget*>(watched)->hide();
        return false;
    }
};

} // namespace

const std::vector<PagePlayingItem>& PagePlayingItems() {
    static const std::vector<PagePlayingItem> items = {
        {ids::IncludeEmulator, &OptionSet::includeEmulator},
        {ids::IncludeHtml5, &OptionSet::includeHtml5},
    };
    return items;
}

QString BlackPageHintText() {
    QStringList names;
    for (const PagePlayingItem& item : PagePlayingItems())
        names << QStringLiteral("\u201C%1\u201D").arg(MenuText(item.commandId));
    // The list must hold at least one item. With two items, "“A” or “B”"; with three, "“A”, “B” or
    // “C”".
    const QString last = names.takeLast();
    const QString items =
        names.isEmpty() ? last
                        : QStringLiteral("%1 or %2").arg(names.join(QStringLiteral(", ")), last);
    return QStringLiteral("No browser of 2026 runs Flash by itself, so this page stays black "
                          "there: turn on %1 in the Option menu and publish again.")
        .arg(items);
}

bool PageNeedsFlash(const OptionSet& options) {
    for (const PagePlayingItem& item : PagePlayingItems())
        if (options.*item.option)
            return false;
    return true;
}

QLabel* ShowBlackPageHintOnce(MainWindow& window) {
    // The property is set only when the notice is shown, so publishing first with an item on does
    // not use up the one showing.
    if (!PageNeedsFlash(window.readOptions()) || window.property(ShownProperty).toBool())
        return nullptr;
    window.setProperty(ShownProperty, true);
    // The client area owns the label; hiding it does not delete it.
    auto* hint = new QLabel(BlackPageHintText(), window.clientArea());
    hint->setObjectName(QStringLiteral("blackPageHint"));
    hint->setWordWrap(true);
    hint->setAlignment(Qt::AlignCenter);
    hint->setFocusPolicy(Qt::NoFocus);
    hint->setAutoFillBackground(true);
    hint->setStyleSheet(QStringLiteral("QLabel { background: #FFF6C8; color: #000000; "
                                       "border: 1px solid #8A7A2A; padding: 4px; }"));
    hint->setGeometry(HintX, HintY, HintWidth, HintHeight);
    hint->setToolTip(QStringLiteral("Click to close"));
    hint->installEventFilter(new ClickToHide(hint));
    hint->show();
    hint->raise();
    // The label is the timer's context, so the timer is dropped if the label is destroyed first.
    QTimer::singleShot(HintShownMs, hint, &QWidget::hide);
    return hint;
}

} // namespace veltrona
