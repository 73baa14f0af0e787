// The About box: product, build, maker, and two links (web site and support mail).
#pragma once

class QCursor;
class QEvent;
class QObject;
class QWidget;

namespace veltrona {

// Shows the About box modally over the main window; returns when it is closed. The link cursor
// shows over the two link labels.
void ShowAbout(QWidget* mainWindow, const QCursor& linkCursor);

// The box's event handler for its link labels: a left click on label 2004 opens the maker's web
// address in the browser, one on label 2002 starts a mail to the support address; the box
// stays open. Returns whether the event was handled.
bool AboutEvents(QObject* watched, QEvent* event);

// The IDs of the box's labels.
constexpr int AboutProductLabel = 2001;
constexpr int AboutBuildLabel = 101;
constexpr int AboutWebLink = 2004;
constexpr int AboutMailLink = 2002;

} // namespace veltrona
