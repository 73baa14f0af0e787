#include "ResourceImages.h"

#include "Resources.h"

#include <QDir>
#include <QPixmap>

namespace veltrona::platform {

QIcon LoadIconResource(const QString& name) {
    const QString folder = ResourcePath(QStringLiteral("icon"), name);
    if (folder.isEmpty())
        return {};
    QIcon icon;
    const QDir dir(folder);
    for (const QString& file : dir.entryList(QDir::Files))
        icon.addFile(dir.filePath(file));
    return icon;
}

QCursor LoadCursorResource(const QString& name) {
    const QString path = ResourcePath(QStringLiteral("cursor"), name);
    QPixmap pixmap;
    if (path.isEmpty() || !pixmap.load(path))
        return QCursor(Qt::ArrowCursor);
    // The hand's finger tip, in the 32 x 32 picture.
    return QCursor(pixmap, 10, 2);
}

} // namespace veltrona::platform
