// The About box: product, build, maker, and two links (web site and support mail).
#pragma once

class QCursor;
class QWidget;

namespace veltrona {

// Shows the About box modally over the main window; returns when it is closed. The link cursor
// shows over the two link labels.
void ShowAbout(QWidget* mainWindow, const QCursor& linkCursor);

} // namespace veltrona
