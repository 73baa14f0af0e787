// Publishing from the main window: the checks, the page name, the files and the messages.
#pragma once

#include <QString>
#include <string>

class QWidget;

namespace veltrona {

class MainWindow;

// mode 0 publishes; any other mode publishes and then opens the page in the browser.
void Publish(MainWindow& window, int mode);

// Asks for the HTML page in the save dialog, starting in saveDir. Returns the full path with the
// ".html" rule applied and sets saveDir to its folder; returns an empty text and leaves saveDir
// as it is when the user cancels or names nothing.
QString AskHtmlFile(QWidget* parent, std::string& saveDir);

} // namespace veltrona
