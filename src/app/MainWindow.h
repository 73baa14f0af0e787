// The main window: its menu bar, accelerators and every control of the options. The controls
// hold the option values; readOptions() takes a snapshot of them and writeOptions() sets them.
#pragma once

#include "CommandSource.h"
#include "options/OptionTable.h"

#include <QCursor>
#include <QHash>
#include <QMainWindow>
#include <functional>
#include <utility>
#include <vector>

class QAction;
class QMenu;
class QComboBox;
class QLabel;
class QCheckBox;
class QLineEdit;

namespace veltrona {

class PathLabel;
class PreviewPlayer;

class MainWindow : public QMainWindow {
    Q_OBJECT
public:
    // Builds the window with every control at the values given (normally the start values).
    explicit MainWindow(const OptionSet& startValues, QWidget* parent = nullptr);
    ~MainWindow() override;

    OptionSet readOptions() const;
    void writeOptions(const OptionSet& options);

    // The control with that decimal ID (also its objectName), or nullptr.
    QWidget* control(int id) const;
    // The menu item with that command ID, or nullptr.
    QAction* menuAction(int commandId) const;

    PreviewPlayer* previewPlayer() const { return m_player; }
    PathLabel* pathLabel() const { return m_pathLabel; }

    // Asked when the user closes the window by any path; returning false keeps it open.
    void setCloseHandler(std::function<bool()> handler) { m_closeHandler = std::move(handler); }

    // The options file of this run.
    void setOptionsFilePath(const QString& path) { m_optionsFilePath = path; }
    QString optionsFilePath() const { return m_optionsFilePath; }

    // The client area: where the controls are placed.
    QWidget* clientArea() const { return m_client; }

    static constexpr int ClientWidth = 992;
    static constexpr int ClientHeight = 574;

signals:
    // A menu item, button, accelerator, check-box click or list choice.
    void commandIssued(int id, veltrona::CommandSource source);
    // TooltipHelp was set (by writeOptions or the menu toggle).
    void tooltipHelpChanged(veltrona::TooltipState state);
    // A label that reports clicks was clicked (swatch 150 among them).
    void labelClicked(int id);

protected:
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void buildMenus();
    void buildControls();
    void setFocusOrder();
    // Names the lists, fields and colour swatches after their captions, for screen readers.
    void nameControls();
    void installAccelerators();
    void connectPreview();
    QComboBox* list(int id) const;
    QCheckBox* box(int id) const;
    QLineEdit* field(int id) const;
    void setSwatch(int id, Colour colour);

    QWidget* m_client = nullptr;
    PathLabel* m_pathLabel = nullptr;
    PreviewPlayer* m_player = nullptr;
    QHash<int, QWidget*> m_controls;
    QHash<int, QAction*> m_actions;
    QMenu* m_tooltipMenu = nullptr; // the menu whose items have tooltips of their own
    std::function<bool()> m_closeHandler;
    QString m_optionsFilePath;

    // The controls that show an option, in the order of the controls table, and the menu
    // items whose check mark is one.
    struct OptionControl {
        QWidget* widget;
        int id;
        OptionMember member;
        int position; // a box of an exclusive group: its place in the group; else 0
    };
    std::vector<OptionControl> m_optionControls;
    std::vector<std::pair<QAction*, bool OptionSet::*>> m_optionItems;
    // The options as last written: what no control shows (TooltipHelp, ZoomMax, the folders)
    // is held here.
    OptionSet m_held;

    void readControl(const OptionControl& c, int& value) const;
    void readControl(const OptionControl& c, bool& value) const;
    void readControl(const OptionControl& c, std::string& value) const;
    void readControl(const OptionControl& c, Colour& value) const;
    void readControl(const OptionControl& c, TooltipState& value) const;
    void writeControl(const OptionControl& c, int value);
    void writeControl(const OptionControl& c, bool value);
    void writeControl(const OptionControl& c, const std::string& value);
    void writeControl(const OptionControl& c, Colour value);
    void writeControl(const OptionControl& c, TooltipState value);
};

} // namespace veltrona
