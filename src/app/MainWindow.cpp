/*
 * Builds the main window from tables: menus, accelerators and controls, each control placed,
 * coloured and named by its row, with user actions emitted as commandIssued carrying their ID.
 * Controls that show an option are recorded with a pointer to their OptionSet member. readOptions
 * and writeOptions walk that list through std::visit into the readControl and writeControl
 * overload chosen by the member's type, and m_held keeps what no control shows. The constructor's
 * order matters: focus order, names, option values and the preview hookup all look up controls
 * that buildControls has put into m_controls.
 */
#include "MainWindow.h"

#include "CommandButton.h"
#include "ControlsTable.h"
#include "FlatButton.h"
#include "FocusOrder.h"
#include "FrameBox.h"
#include "LeftTextCheckBox.h"
#include "MenuTable.h"
#include "OptionList.h"
#include "PathLabel.h"
#include "SunkenField.h"
#include "help/TooltipTexts.h"
#include "look/ControlIds.h"
#include "look/ControlLook.h"
#include "look/Fonts.h"
#include "look/Palette.h"
#include "options/OptionTable.h"
#include "platform/PathBytes.h"
#include "preview/PreviewPlayer.h"
#include "publish/PublishChecks.h"

#include <QAbstractItemView>
#include <QCloseEvent>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QMouseEvent>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QShortcut>

namespace veltrona {

namespace {

// Dynamic property of a swatch label holding its colour as an unsigned integer; setSwatch writes
// it and the Colour overload of readControl reads it back.
constexpr const char* kColourProperty = "colour";

QString FromUtf8(const std::string& s) {
    return QString::fromStdString(s);
}
std::string ToUtf8(const QString& s) {
    return s.toStdString();
}

// Only the first matching flag applies, in the order Sunken, StaticEdge, Bordered; with none of
// them the frame keeps its default style.
void SetEdge(QFrame* frame, unsigned flags) {
    if (flags & Sunken) {
        frame->setFrameStyle(QFrame::Panel | QFrame::Sunken);
        frame->setLineWidth(1);
    } else if (flags & StaticEdge) {
        frame->setFrameStyle(QFrame::StyledPanel | QFrame::Sunken);
        frame->setLineWidth(1);
    } else if (flags & Bordered) {
        frame->setFrameStyle(QFrame::Box | QFrame::Plain);
        frame->setLineWidth(1);
    }
}

} // namespace

MainWindow::MainWindow(const OptionSet& startValues, QWidget* parent) : QMainWindow(parent) {
    setWindowTitle(QStringLiteral("Veltrona Flash Internet Publisher"));
    // A caption with system menu and minimise box; no maximise box, no sizing border.
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                   Qt::WindowCloseButtonHint);

    // The client widget has a fixed size so the controls can sit at the absolute geometries of
    // their table rows; the Window colour with autoFillBackground paints the grey behind them.
    m_client = new QWidget(this);
    m_client->setObjectName(QStringLiteral("client"));
    m_client->setFixedSize(ClientWidth, ClientHeight);
    QPalette pal = m_client->palette();
    pal.setColor(QPalette::Window, palette::WindowGrey);
    pal.setColor(QPalette::WindowText, palette::Black);
    m_client->setPalette(pal);
    m_client->setAutoFillBackground(true);
    setCentralWidget(m_client);

    // buildMenus runs before writeOptions, so the tooltip toggle's first check mark comes from a
    // default m_held; writeOptions then sets it from startValues.
    buildMenus();
    buildControls();
    setFocusOrder();
    nameControls();
    installAccelerators();
    writeOptions(startValues);
    connectPreview();

    // A fixed size constraint sizes the window to its fixed client area and menu bar and keeps the
    // user from resizing it.
    layout()->setSizeConstraint(QLayout::SetFixedSize);
}

MainWindow::~MainWindow() = default;

// Each menu row becomes a QMenu and each item row an action or, when its text is null, a
// separator. A shortcut string is only appended to the text after a tab; the action gets no key of
// its own, since the keys come from installAccelerators.
void MainWindow::buildMenus() {
    for (const MenuRow& menuRow : MainMenus()) {
        QMenu* menu = menuBar()->addMenu(QString::fromUtf8(menuRow.caption));
        for (const MenuItemRow& item : menuRow.items) {
            if (!item.text) {
                menu->addSeparator();
                continue;
            }
            QString text = QString::fromUtf8(item.text);
            if (item.shortcut)
                text += QLatin1Char('\t') + QString::fromUtf8(item.shortcut);
            QAction* action = menu->addAction(text);
            action->setObjectName(QStringLiteral("menu%1").arg(item.commandId));
            action->setProperty("commandId", item.commandId);
            const int id = item.commandId;
            connect(action, &QAction::triggered, this,
                    [this, id] { emit commandIssued(id, CommandSource::Click); });
            // m_actions lets menuAction, buildMenus and writeOptions find an item by command ID.
            m_actions.insert(id, action);
            if (item.option) {
                action->setCheckable(true);
                // The check mark mirrors a bool member: readOptions copies the mark into it and
                // writeOptions sets the mark from it.
                m_optionItems.push_back({action, item.option});
            }
            if (const char* tooltip = MenuItemTooltipText(id)) {
                action->setToolTip(QString::fromUtf8(tooltip));
                // Ends as the last menu that holds an item with a tooltip; writeOptions turns that
                // menu's tooltip display on and off.
                m_tooltipMenu = menu;
            }
        }
    }
    QAction* tooltips = m_actions.value(ids::ToggleTooltips);
    tooltips->setCheckable(true);
    tooltips->setChecked(m_held.tooltipHelp == TooltipState::On);
}

// Each table key becomes a window-wide shortcut that emits the same command ID as its menu item,
// but with KeyOrChoice as the source rather than Click.
void MainWindow::installAccelerators() {
    for (const AcceleratorRow& key : MainAccelerators()) {
        auto* shortcut = new QShortcut(key.key, this);
        shortcut->setObjectName(QStringLiteral("accel%1").arg(key.commandId));
        shortcut->setContext(Qt::WindowShortcut);
        const int id = key.commandId;
        connect(shortcut, &QShortcut::activated, this,
                [this, id] { emit commandIssued(id, CommandSource::KeyOrChoice); });
    }
}

// Makes one widget per row of the controls table by kind and flags. Each widget then gets its ID
// as objectName and "controlId" property, its geometry, its colours and, for option rows, an entry
// in m_optionControls.
void MainWindow::buildControls() {
    for (const ControlRow& row : MainWindowControls()) {
        QWidget* w = nullptr;
        const QString caption = QString::fromUtf8(row.caption);
        const int id = row.id;
        switch (row.kind) {
        case ControlKind::Label: {
            QLabel* label = nullptr;
            // The movie path label is kept in m_pathLabel; its option is read and written through
            // its path rather than its text.
            if (row.flags & MoviePath) {
                m_pathLabel = new PathLabel(m_client);
                label = m_pathLabel;
            } else {
                label = new QLabel(ShownText(row.caption), m_client);
            }
            label->setTextFormat(Qt::PlainText);
            label->setAlignment((row.flags & Centred) ? Qt::AlignCenter
                                                      : Qt::AlignLeft | Qt::AlignTop);
            // A sunken label centres its text vertically instead of aligning it to the top.
            if (row.flags & Sunken)
                label->setAlignment((row.flags & Centred) ? Qt::AlignCenter
                                                          : Qt::AlignLeft | Qt::AlignVCenter);
            label->setWordWrap(row.flags & WordWrap);
            SetEdge(label, row.flags);
            if (row.flags & TitleFont)
                label->setFont(MakeTitleFont());
            if (row.flags & InstructionFont)
                label->setFont(MakeInstructionFont());
            // Labels flagged Notify report clicks through eventFilter as labelClicked.
            if (row.flags & Notify)
                label->installEventFilter(this);
            // A swatch holds colour 0 until writeOptions sets it through setSwatch.
            if (row.flags & Swatch)
                label->setProperty(kColourProperty, 0u);
            w = label;
            break;
        }
        case ControlKind::Button: {
            QPushButton* button = nullptr;
            if (row.flags & OwnerDrawn) {
                button = new CommandButton(caption, FaceBaseForCommand(id), m_client);
            } else {
                button = new FlatButton(caption, m_client);
            }
            connect(button, &QPushButton::clicked, this,
                    [this, id] { emit commandIssued(id, CommandSource::Click); });
            w = button;
            break;
        }
        case ControlKind::CheckBox: {
            auto* box = new LeftTextCheckBox(caption, m_client);
            // clicked fires only on a user action, not on setChecked, so writeControl issues no
            // command.
            connect(box, &QCheckBox::clicked, this,
                    [this, id] { emit commandIssued(id, CommandSource::Click); });
            w = box;
            break;
        }
        case ControlKind::Frame: {
            auto* frame = new FrameBox(caption, *row.background, *row.text, m_client);
            w = frame;
            break;
        }
        case ControlKind::List: {
            auto* combo = new OptionList(row.geometry.height(), m_client);
            for (const std::string& item : *row.items())
                combo->addItem(FromUtf8(item));
            // activated likewise fires only for a user choice, not for setCurrentIndex from
            // writeOptions.
            connect(combo, &QComboBox::activated, this,
                    [this, id] { emit commandIssued(id, CommandSource::KeyOrChoice); });
            w = combo;
            break;
        }
        case ControlKind::Field: {
            auto* edit = (row.flags & Bordered) ? new SunkenField(caption, m_client)
                                                : new QLineEdit(caption, m_client);
            // The pattern accepts any run of decimal digits, including none at all.
            if (row.flags & DigitsOnly)
                edit->setValidator(new QRegularExpressionValidator(
                    QRegularExpression(QStringLiteral("[0-9]*")), edit));
            // The custom size goes into the page as typed: digits, and not too many of them.
            if (id == ids::CustomWidthField || id == ids::CustomHeightField)
                edit->setMaxLength(static_cast<int>(CustomSizeDigits));
            if (row.flags & Centred)
                edit->setAlignment(Qt::AlignCenter);
            w = edit;
            break;
        }
        case ControlKind::Player: {
            m_player = new PreviewPlayer(m_client);
            w = m_player;
            break;
        }
        }
        w->setObjectName(QString::number(id));
        w->setProperty("controlId", id);
        // The row's height goes to OptionList, while the widget itself gets ClosedListHeight.
        if (row.kind == ControlKind::List)
            w->setGeometry(row.geometry.x(), row.geometry.y(), row.geometry.width(),
                           ClosedListHeight);
        else
            w->setGeometry(row.geometry);
        if (row.kind != ControlKind::Frame) // a frame colours only its caption
            SetControlColours(w, row.background, row.text);
        m_controls.insert(id, w);
        if (row.option) {
            // A box of an exclusive group holds its place among the boxes of that group.
            int position = 0;
            // Example: three boxes for one group member in table order get positions 1, 2 and 3,
            // each being one more than the earlier entries with that member; any other option
            // control keeps 0.
            if (OptionRowOf(*row.option)->kind == OptionKind::Group) {
                position = 1;
                for (const OptionControl& earlier : m_optionControls)
                    position += earlier.member == *row.option ? 1 : 0;
            }
            m_optionControls.push_back({w, id, *row.option, position});
        }
    }
}

// Each caption pairing looks up its caption row by ID and names the control after it; a pairing
// whose control does not exist is skipped. Example: " Size: " becomes "Size", and with a part
// "width" it becomes "Size, width".
void MainWindow::nameControls() {
    // A caption as it reads: without the blanks around it and the colon after it.
    const auto plain = [](const char* caption) {
        QString text = QString::fromUtf8(caption).trimmed();
        if (text.endsWith(QLatin1Char(':')))
            text.chop(1);
        // The second trim drops blanks that stood before the colon.
        return text.trimmed();
    };
    for (const CaptionOfControl& c : ControlCaptions()) {
        QWidget* w = control(c.controlId);
        for (const ControlRow& row : MainWindowControls()) {
            if (row.id != c.captionId || !w)
                continue;
            QString name = plain(row.caption);
            if (*c.part)
                name += QStringLiteral(", ") + QString::fromUtf8(c.part);
            w->setAccessibleName(name);
        }
    }
}

// Tab follows MainWindowFocusOrder. IDs without a control are skipped, and the preview player puts
// its own focus chain in its place.
void MainWindow::setFocusOrder() {
    QList<QWidget*> chain;
    for (int id : MainWindowFocusOrder()) {
        QWidget* w = control(id);
        if (w == m_player) {
            chain << m_player->focusChain(); // Tab passes over the hidden ones
        } else if (w) {
            chain << w;
        }
    }
    // Linking each adjacent pair (a to b, b to c, and so on) makes one chain in list order.
    for (qsizetype i = 1; i < chain.size(); ++i)
        QWidget::setTabOrder(chain[i - 1], chain[i]);
    // The window opens with the focus on the first of them.
    if (!chain.isEmpty())
        chain.front()->setFocus();
}

void MainWindow::connectPreview() {
    // The preview's 360° view shows the start view these controls describe, follows their every
    // change and writes the view the user chose back through an option snapshot.
    m_player->setOptionAccess([this] { return readOptions(); },
                              [this](const OptionSet& o) { writeOptions(o); });
    // Each of these signals also fires on changes made in code, so writeOptions reaches the
    // preview through them as well.
    const auto follow = [this] { m_player->optionsChanged(); };
    for (int id :
         {ids::ZoomList, ids::YawList, ids::PitchList, ids::VerticalLimitList, ids::ViewModeList})
        connect(list(id), &QComboBox::currentIndexChanged, m_player, follow);
    connect(field(ids::ManualLimitField), &QLineEdit::textChanged, m_player, follow);
    connect(box(ids::SmoothFilterBox), &QCheckBox::toggled, m_player, follow);
}

// An unknown ID gives nullptr.
QWidget* MainWindow::control(int id) const {
    return m_controls.value(id, nullptr);
}

QAction* MainWindow::menuAction(int commandId) const {
    return m_actions.value(commandId, nullptr);
}

namespace {

// The control as the kind the controls table gives it. An ID of another kind (or none) is a
// fault of the program: it stops with a message naming the ID, not with a wild pointer.
template <typename T> T* Checked(QWidget* control, int id) {
    // qobject_cast of a null pointer gives null, so a missing control also stops the program here.
    T* typed = qobject_cast<T*>(control);
    if (!typed)
        qFatal("Main window control %d is not a %s", id, T::staticMetaObject.className());
    return typed;
}

} // namespace

QComboBox* MainWindow::list(int id) const {
    return Checked<QComboBox>(control(id), id);
}
QCheckBox* MainWindow::box(int id) const {
    return Checked<QCheckBox>(control(id), id);
}
QLineEdit* MainWindow::field(int id) const {
    return Checked<QLineEdit>(control(id), id);
}

// Both Window and WindowText get the colour, so the label shows one solid area. The raw value also
// goes into the colour property for readControl.
void MainWindow::setSwatch(int id, Colour colour) {
    QWidget* swatch = control(id);
    swatch->setProperty(kColourProperty, static_cast<uint>(colour));
    QPalette pal = swatch->palette();
    const QColor c(Red(colour), Green(colour), Blue(colour));
    pal.setColor(QPalette::Window, c);
    pal.setColor(QPalette::WindowText, c);
    swatch->setPalette(pal);
    swatch->update();
}

// Lists give 1-based choices: index 0 reads as 1 and no selection (-1) as 0. A group box writes
// only while the value is still 0, so the first checked box in table order sets the position.
void MainWindow::readControl(const OptionControl& c, int& value) const {
    if (auto* combo = qobject_cast<QComboBox*>(c.widget))
        value = combo->currentIndex() + 1;
    else if (value == 0 && Checked<QCheckBox>(c.widget, c.id)->isChecked())
        value = c.position; // the first box that is on
}
void MainWindow::readControl(const OptionControl& c, bool& value) const {
    value = Checked<QCheckBox>(c.widget, c.id)->isChecked();
}
// A path is taken as bytes through platform::PathByteString; a field's text as UTF-8.
void MainWindow::readControl(const OptionControl& c, std::string& value) const {
    if (auto* path = qobject_cast<PathLabel*>(c.widget))
        value = platform::PathByteString(path->path()); // a file name: bytes
    else
        value = ToUtf8(Checked<QLineEdit>(c.widget, c.id)->text());
}
void MainWindow::readControl(const OptionControl& c, Colour& value) const {
    value = c.widget->property(kColourProperty).toUInt();
}
// No control shows the tooltip state, so the value copied from m_held stays.
void MainWindow::readControl(const OptionControl&, TooltipState&) const {}

// Reverses readControl. A value from 1 to count selects index value-1; any other value, such as 0
// or count+1, clears the selection to -1. A group box is checked only when its position equals the
// value, so one value checks at most one box of the group.
void MainWindow::writeControl(const OptionControl& c, int value) {
    if (auto* combo = qobject_cast<QComboBox*>(c.widget))
        combo->setCurrentIndex(value >= 1 && value <= combo->count() ? value - 1 : -1);
    else
        Checked<QCheckBox>(c.widget, c.id)->setChecked(c.position == value);
}
void MainWindow::writeControl(const OptionControl& c, bool value) {
    Checked<QCheckBox>(c.widget, c.id)->setChecked(value);
}
void MainWindow::writeControl(const OptionControl& c, const std::string& value) {
    if (auto* path = qobject_cast<PathLabel*>(c.widget)) {
        path->setPath(platform::PathText(value));
        return;
    }
    QLineEdit* edit = Checked<QLineEdit>(c.widget, c.id);
    const QString text = FromUtf8(value);
    // Unchanged text is left alone, since setText would clear the field's undo history.
    if (edit->text() != text)
        edit->setText(text);
}
void MainWindow::writeControl(const OptionControl& c, Colour value) {
    setSwatch(c.id, value);
}
void MainWindow::writeControl(const OptionControl&, TooltipState) {}

OptionSet MainWindow::readOptions() const {
    OptionSet o = m_held; // what no control shows, as last written
    // Clearing the group members first lets the first checked box win in readControl; if none is
    // checked, the member stays value-initialised.
    for (const OptionControl& c : m_optionControls)
        if (c.position > 0)
            std::visit([&o](auto member) { o.*member = {}; }, c.member); // groups: none on yet
    for (const OptionControl& c : m_optionControls)
        std::visit([&](auto member) { readControl(c, o.*member); }, c.member);
    for (const auto& [action, member] : m_optionItems)
        o.*member = action->isChecked();
    return o;
}

// m_held is stored first so that the values without a control come back in the next readOptions.
void MainWindow::writeOptions(const OptionSet& o) {
    m_held = o;
    for (const OptionControl& c : m_optionControls)
        std::visit([&](auto member) { writeControl(c, o.*member); }, c.member);
    for (const auto& [action, member] : m_optionItems)
        action->setChecked(o.*member);
    // The tooltip toggle is not in m_optionItems, so its mark is set here from the TooltipState.
    m_actions.value(ids::ToggleTooltips)->setChecked(o.tooltipHelp == TooltipState::On);
    // The menu item explains itself while the tooltip help is on.
    if (m_tooltipMenu)
        m_tooltipMenu->setToolTipsVisible(o.tooltipHelp == TooltipState::On);
    // Emitted on every write, even when the state is unchanged.
    emit tooltipHelpChanged(o.tooltipHelp);
    // The Black Area colour and ZoomMax have no change signal of their own.
    if (m_player)
        m_player->optionsChanged();
}

// Without a handler the close goes ahead; with one, a false result keeps the window open by
// ignoring the event.
void MainWindow::closeEvent(QCloseEvent* event) {
    if (m_closeHandler && !m_closeHandler()) {
        event->ignore();
        return;
    }
    event->accept();
}

// Only Notify labels are watched. A left-button release inside the label emits labelClicked with
// its controlId; a release after dragging outside emits nothing. The event is passed on
// afterwards, so the label still receives it.
bool MainWindow::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::MouseButtonRelease) {
        auto* w = qobject_cast<QWidget*>(watched);
        auto* mouse = static_cast<QMouseEvent*>(event);
        if (w && mouse->button() == Qt::LeftButton &&
            w->rect().contains(mouse->position().toPoint()))
            emit labelClicked(w->property("controlId").toInt());
    }
    return QMainWindow::eventFilter(watched, event);
}

} // namespace veltrona
