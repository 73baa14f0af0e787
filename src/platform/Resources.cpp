#include "Resources.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace veltrona::platform {

namespace {

// The entry of a folder whose base name matches, ignoring case. Two entries of one name are a
// fault of the build (one would shadow the other unseen): none is taken, and the fault is
// reported on the error output.
QString FindEntry(const QString& folder, const QString& name) {
    const QDir dir(folder);
    if (!dir.exists())
        return {};
    const auto entries = dir.entryInfoList(QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot);
    QStringList found;
    for (const QFileInfo& entry : entries) {
        if (entry.completeBaseName().compare(name, Qt::CaseInsensitive) == 0 ||
            entry.fileName().compare(name, Qt::CaseInsensitive) == 0)
            found << entry.filePath();
    }
    if (found.size() > 1) {
        qCritical("Resources %s share the name %s: none of them is used",
                  qUtf8Printable(found.join(QStringLiteral(", "))), qUtf8Printable(name));
        return {};
    }
    return found.value(0);
}

} // namespace

QString ResourcePath(const QString& type, const QString& name) {
    if (name.isEmpty())
        return {};
    const QString typeFolder = FindEntry(QStringLiteral(":/res"), type);
    if (typeFolder.isEmpty())
        return {};
    return FindEntry(typeFolder, name);
}

std::optional<QByteArray> ResourceBytes(const QString& type, const QString& name) {
    const QString path = ResourcePath(type, name);
    if (path.isEmpty())
        return std::nullopt;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    return file.readAll();
}

} // namespace veltrona::platform
