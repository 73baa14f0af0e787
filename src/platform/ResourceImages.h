// Icons and cursors from the program's resources, by name.
#pragma once

#include <QCursor>
#include <QIcon>
#include <QString>

namespace veltrona::platform {

// The icon resource of that name with all its sizes ("VIDEO"); a null icon when there is none.
QIcon LoadIconResource(const QString& name);

// The icon resource of that name as a window's icon: its sizes up to WindowIconLargest. Title
// bars and window switchers draw a window's own icon at these sizes; larger pictures of the
// program (launchers, docks) come from its desktop entry's icon, which the package installs at
// every size. The large pictures are most of the decoding and of what the window sends to the X
// server, so a window shows sooner without them.
QIcon LoadWindowIcon(const QString& name);
constexpr int WindowIconLargest = 64;

// The cursor resource of that name ("autor": a pointing hand whose hot spot is the finger tip);
// the arrow when there is none.
QCursor LoadCursorResource(const QString& name);

} // namespace veltrona::platform
