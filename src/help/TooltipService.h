// The one hover-help service of a main window: it watches the attached controls and shows the
// balloon after the pointer has rested on one of them.
#pragma once

#include <QHash>
#include <QObject>
#include <QPointer>
#include <QTimer>
#include <QWidget>

namespace veltrona {

class TooltipBalloon;

class TooltipService : public QObject {
    Q_OBJECT
public:
    static constexpr int InitialDelayMs = 500;
    static constexpr int AutoPopMs = 5000;
    static constexpr int ReshowDelayMs = 500;

    explicit TooltipService(QWidget* owner);

    // The service of that window, or nullptr before the first AddTooltip.
    static TooltipService* Of(const QWidget* owner);

    // Attaches the text to the control; a control keeps the first text it was given.
    void add(QWidget* control, const QString& text);
    QString textOf(const QWidget* control) const;
    QList<QWidget*> controls() const;

    void setActive(bool active);
    bool isActive() const { return m_active; }

    bool attachingDone = false; // the attaching pass runs once

    TooltipBalloon* balloon() const { return m_balloon; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void hideTip();
    void showPendingTip();

    QPointer<TooltipBalloon> m_balloon;
    QHash<const QWidget*, QString> m_texts;
    QList<QPointer<QWidget>> m_order;
    QPointer<QWidget> m_hovered;
    QTimer m_showTimer;
    QTimer m_popTimer;
    bool m_active = false;
};

} // namespace veltrona
