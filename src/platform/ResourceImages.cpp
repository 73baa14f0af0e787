#include "ResourceImages.h"

#include "Resources.h"

#include <QDir>
#include <QImageReader>
#include <QPixmap>
#include <limits>

namespace veltrona::platform {

namespace {

// The icon resource's pictures no wider than `largest`, each in its own size.
QIcon ReadIconResource(const QString& name, int largest) {
    const QString folder = ResourcePath(QStringLiteral("icon"), name);
    QIcon icon;
    if (folder.isEmpty())
        return icon;
    const QDir dir(folder);
    for (const QString& file : dir.entryList(QDir::Files)) {
        // The size is in the picture's header: pictures too large are never decoded.
        QImageReader reader(dir.filePath(file));
        if (reader.size().width() > largest)
            continue;
        const QImage image = reader.read();
        if (!image.isNull())
            icon.addPixmap(QPixmap::fromImage(image));
    }
    return icon;
}

} // namespace

QIcon LoadIconResource(const QString& name) {
    return ReadIconResource(name, std::numeric_limits<int>::max());
}

QIcon LoadWindowIcon(const QString& name) {
    return ReadIconResource(name, WindowIconLargest);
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
