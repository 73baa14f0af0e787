// Icons and cursors from the program's resources, by name.
#pragma once

#include <QCursor>
#include <QIcon>
#include <QString>

namespace veltrona::platform {

// The icon resource of that name with all its sizes ("VIDEO"); a null icon when there is none.
QIcon LoadIconResource(const QString& name);

// The cursor resource of that name ("autor": a pointing hand whose hot spot is the finger tip);
// the arrow when there is none.
QCursor LoadCursorResource(const QString& name);

} // namespace veltrona::platform
