#include "ProgramPaths.h"

#include "PathBytes.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <fcntl.h>
#include <unistd.h>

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

OptionsFileLocation OptionsFileLocationFor(const QString& programFilePath,
                                           const QString& configHome) {
    const QString beside = OptionsFilePathFor(programFilePath);
    const QFileInfo besideInfo(beside);
    if (::faccessat(AT_FDCWD, PathBytes(besideInfo.path()).constData(), W_OK | X_OK, AT_EACCESS) ==
        0)
        return {beside, beside};
    const QString own = configHome + QStringLiteral("/veltrona-publisher/") + besideInfo.fileName();
    return {QFileInfo::exists(own) ? own : beside, own};
}

OptionsFileLocation OptionsLocationOfProgram(const QString& programFilePath) {
    QString configHome = qEnvironmentVariable("XDG_CONFIG_HOME");
    if (!configHome.startsWith(QLatin1Char('/')))
        configHome = QDir::homePath() + QStringLiteral("/.config");
    return OptionsFileLocationFor(programFilePath, configHome);
}

OptionsFileLocation OptionsLocation() {
    return OptionsLocationOfProgram(QCoreApplication::applicationFilePath());
}

QString CurrentFolder() {
    return QDir::currentPath();
}

} // namespace veltrona::platform
