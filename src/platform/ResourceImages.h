// Icons and cursors from the program's resources, by name.
#pragma once

#include <QCursor>
#include <QIcon>
#include <QImage>
#include <QList>
#include <QString>

namespace veltrona::platform {

// The icon resource of that name with all its sizes ("VIDEO"); a null icon when there is none.
QIcon LoadIconResource(const QString& name);

// The pictures of the icon resource of that name, one for each size. Reading them needs no GUI
// thread: the program decodes its window icon on a second core while the window is built.
QList<QImage> ReadIconResourceImages(const QString& name);
// The icon of those pictures (GUI thread).
QIcon IconOfImages(const QList<QImage>& images);

// The cursor resource of that name ("autor": a pointing hand whose hot spot is the finger tip);
// the arrow when there is none.
QCursor LoadCursorResource(const QString& name);

} // namespace veltrona::platform
