/*
 * Implements the per-window tooltip service and the free functions that reach it. The service is a
 * QObject child of the window, found again through its object name. It owns a balloon, filters the
 * events of each attached control, and runs two single-shot timers: the show timer starts on
 * Enter, and the pop timer hides the tip 5 seconds after it appears. AttachTooltips first calls
 * AddTooltip with ID 0 to create the service, then adds each group's text for each of its IDs.
 * AddTooltip finds controls by their decimal object name and switches the service on.
 */
#include "Tooltips.h"

#include "TooltipBalloon.h"
#include "TooltipService.h"
#include "TooltipTexts.h"

#include <QCursor>
#include <QEvent>

namespace veltrona {

namespace {

// Of looks for this object name among the window's direct children only.
const char* const kServiceName = "tooltipService";

// The control of that window with the decimal ID as its object name; controls of other windows
// owned by it (an open help window has labels with the same numbers) do not count.
QWidget* FindControl(QWidget* window, int id) {
    // findChildren searches the whole tree. The window() test keeps only widgets whose top-level
    // window is this one. So for ID 102, a label of an owned help window with the same number is
    // skipped.
    const QString name = QString::number(id);
    for (QWidget* w : window->findChildren<QWidget*>(name))
        if (w->window() == window)
            return w;
    return nullptr;
}

} // namespace

TooltipService::TooltipService(QWidget* owner) : QObject(owner) {
    setObjectName(QString::fromLatin1(kServiceName));
    // The balloon is parented to the window, so it dies with it; m_balloon then becomes null,
    // which is why each use checks it.
    m_balloon = new TooltipBalloon(owner);
    m_showTimer.setSingleShot(true);
    m_popTimer.setSingleShot(true);
    // The pop interval is fixed, while the show interval is chosen at each start.
    m_popTimer.setInterval(AutoPopMs);
    connect(&m_showTimer, &QTimer::timeout, this, &TooltipService::showPendingTip);
    connect(&m_popTimer, &QTimer::timeout, this, &TooltipService::hideTip);
}

TooltipService* TooltipService::Of(const QWidget* owner) {
    if (!owner)
        return nullptr;
    return owner->findChild<TooltipService*>(QString::fromLatin1(kServiceName),
                                             Qt::FindDirectChildrenOnly);
}

void TooltipService::add(QWidget* control, const QString& text) {
    // Duplicates are ignored, so the first text given wins.
    if (m_texts.contains(control))
        return;
    m_texts.insert(control, text);
    m_order.append(control);
    control->installEventFilter(this);
    // The raw pointer is still usable as a hash key here. removeAll(nullptr) drops entries whose
    // QPointer has been cleared, and controls() skips null entries as well.
    connect(control, &QObject::destroyed, this, [this, control] {
        m_texts.remove(control);
        m_order.removeAll(nullptr);
    });
}

QString TooltipService::textOf(const QWidget* control) const {
    // A control with no text gives an empty string.
    return m_texts.value(control);
}

QList<QWidget*> TooltipService::controls() const {
    QList<QWidget*> list;
    for (const QPointer<QWidget>& w : m_order)
        if (w)
            list.append(w);
    return list;
}

// Switching off cancels a pending show, hides the tip and forgets the hovered control. Switching
// on only sets the flag, and the next Enter starts the timer.
void TooltipService::setActive(bool active) {
    m_active = active;
    if (!active) {
        m_showTimer.stop();
        hideTip();
        m_hovered = nullptr;
    }
}

void TooltipService::hideTip() {
    m_popTimer.stop();
    if (m_balloon)
        m_balloon->hide();
}

void TooltipService::showPendingTip() {
    // These are checked when the timer fires, because the control may have been hidden or
    // destroyed since Enter. The position is the cursor's position at that moment, not at Enter.
    if (!m_active || !m_hovered || !m_hovered->isVisible() || !m_balloon)
        return;
    m_balloon->showTip(m_texts.value(m_hovered), QCursor::pos());
    m_popTimer.start();
}

bool TooltipService::eventFilter(QObject* watched, QEvent* event) {
    auto* control = qobject_cast<QWidget*>(watched);
    switch (event->type()) {
    case QEvent::Enter:
        if (m_active && control) {
            // Moving from one tip straight to the next control waits the reshow time.
            const bool tipShown = m_balloon && m_balloon->isVisible();
            hideTip();
            m_hovered = control;
            m_showTimer.start(tipShown ? ReshowDelayMs : InitialDelayMs);
        }
        break;
    case QEvent::Leave:
    case QEvent::Hide:
        // Only the hovered control's Leave or Hide counts, so an event from another attached
        // control does not cancel the pending tip.
        if (control == m_hovered) {
            m_showTimer.stop();
            hideTip();
            m_hovered = nullptr;
        }
        break;
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick:
    case QEvent::Wheel:
    case QEvent::KeyPress:
        // Using the control puts its tip away until the pointer comes back.
        m_showTimer.stop();
        hideTip();
        break;
    case QEvent::ToolTip:
        // Swallowing Qt's own tooltip event keeps any toolTip property from showing alongside the
        // balloon.
        return true; // this service is the only hover help of these controls
    default:
        break;
    }
    return QObject::eventFilter(watched, event);
}

void AddTooltip(QWidget* parent, int controlId, const QString& text) {
    if (!parent)
        return;
    TooltipService* service = TooltipService::Of(parent);
    // The first call only creates the service, inactive, and returns, even when the ID is nonzero.
    if (!service) {
        new TooltipService(parent);
        return;
    }
    // ID 0 returns before setActive, so it does not switch the tooltips on.
    if (controlId == 0)
        return;
    if (QWidget* control = FindControl(parent, controlId)) {
        service->add(control, text);
        // Screen readers read the hover help as the control's description, switched on or not.
        control->setAccessibleDescription(
            QString(text).replace(QLatin1Char('\r'), QLatin1Char('\n')));
    }
    // This runs even when the ID names no control.
    service->setActive(true);
}

void AttachTooltips(QWidget* mainWindow) {
    if (!mainWindow)
        return;
    if (const TooltipService* service = TooltipService::Of(mainWindow);
        service && service->attachingDone)
        return;
    // Creates the service. If one already exists, a call with ID 0 does nothing.
    AddTooltip(mainWindow, 0, QString());
    for (const TooltipGroup& group : TooltipGroups())
        for (int id : group.controlIds)
            AddTooltip(mainWindow, id, QString::fromUtf8(group.text));
    // Of cannot return null here, because the call above created the service for this non-null
    // window.
    TooltipService::Of(mainWindow)->attachingDone = true;
}

void SetTooltipsActive(QWidget* mainWindow, bool active) {
    if (TooltipService* service = TooltipService::Of(mainWindow))
        service->setActive(active);
}

bool TooltipsActive(const QWidget* mainWindow) {
    const TooltipService* service = TooltipService::Of(mainWindow);
    return service && service->isActive();
}

QString TooltipText(const QWidget* control) {
    // The service is looked up on the control's own top-level window.
    const TooltipService* service = control ? TooltipService::Of(control->window()) : nullptr;
    return service ? service->textOf(control) : QString();
}

QList<QWidget*> TooltipControls(const QWidget* mainWindow) {
    const TooltipService* service = TooltipService::Of(mainWindow);
    return service ? service->controls() : QList<QWidget*>();
}

} // namespace veltrona
