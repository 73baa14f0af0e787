// The one handler of the main window's commands: menu items, buttons, accelerators, check-box
// clicks, list choices and clicks on the labels that report them. Every handled command plays
// the click sound first; then the action of its ID runs. It also asks before the window closes.
#pragma once

#include "CommandSource.h"

#include <QObject>

namespace veltrona {

class ColourButtons;
class MainWindow;

class CommandHandler : public QObject {
    Q_OBJECT
public:
    // Connects itself to the window, which owns it.
    explicit CommandHandler(MainWindow& window);

    // Runs the command of that ID; a notification is ignored.
    void handle(int id, CommandSource source);

    ColourButtons& colourButtons() const { return *m_colours; }

private:
    // Every way of closing the window ends here: true lets it close.
    bool confirmClose();

    MainWindow& m_window;
    ColourButtons* m_colours;
    bool m_asking = false;
};

// Installs the command handler on the window and returns it.
CommandHandler* InstallCommandHandler(MainWindow& window);

} // namespace veltrona
