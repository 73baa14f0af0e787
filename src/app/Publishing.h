// Publishing from the main window: the checks, the page name, the files and the messages.
#pragma once

#include <QString>

namespace veltrona {

class MainWindow;

// mode 0 publishes; any other mode publishes and then opens the page in the browser.
void Publish(MainWindow& window, int mode);

} // namespace veltrona
