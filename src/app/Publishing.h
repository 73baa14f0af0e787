// Publishing from the main window: the checks, the page name, the files and the messages.
#pragma once

#include <QString>
#include <string>

class QWidget;

namespace veltrona {

class MainWindow;

enum class PublishMode {
    Publish,        // "Publish FLV/F4V"
    PublishAndTest, // "Publish/Test FLV/F4V": then the page opens in the browser
};

void Publish(MainWindow& window, PublishMode mode);

// Asks for the HTML page in the save dialog, starting in saveDir. Returns the full path with the
// ".html" rule applied and sets saveDir to its folder; returns an empty text and leaves saveDir
// as it is when the user cancels or names nothing.
QString AskHtmlFile(QWidget* parent, std::string& saveDir);

} // namespace veltrona
