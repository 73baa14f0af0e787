#include "ResourceImages.h"

#include "Resources.h"

#include <QDir>
#include <QPixmap>

namespace veltrona::platform {

QIcon LoadIconResource(const QString& name) {
    return IconOfImages(ReadIconResourceImages(name));
}

QList<QImage> ReadIconResourceImages(const QString& name) {
    const QString folder = ResourcePath(QStringLiteral("icon"), name);
    if (folder.isEmpty())
        return {};
    QList<QImage> images;
    const QDir dir(folder);
    for (const QString& file : dir.entryList(QDir::Files)) {
        QImage image(dir.filePath(file));
        if (!image.isNull())
            images.append(image);
    }
    return images;
}

QIcon IconOfImages(const QList<QImage>& images) {
    QIcon icon;
    for (const QImage& image : images)
        icon.addPixmap(QPixmap::fromImage(image));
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
