#include "ProgramPaths.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

namespace veltrona::platform {

QString ProgramFolder() {
    return QCoreApplication::applicationDirPath();
}

QString OptionsFilePathFor(const QString& programFilePath) {
    const QFileInfo info(programFilePath);
    QString name = info.fileName();
    const auto dot = name.lastIndexOf(QLatin1Char('.'));
    if (dot >= 0)
        name.truncate(dot);
    QString folder = info.path();
    if (!folder.endsWith(QLatin1Char('/')))
        folder += QLatin1Char('/');
    return folder + name + QStringLiteral(".ini");
}

QString OptionsFilePath() {
    return OptionsFilePathFor(QCoreApplication::applicationFilePath());
}

QString CurrentFolder() {
    return QDir::currentPath();
}

} // namespace veltrona::platform
