#include "ProgramPaths.h"

#include "PathBytes.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <fcntl.h>
#include <sys/stat.h>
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

namespace {

// Whether the options may be saved in the program's folder: only in a portable copy, a folder
// of the user's own that the user may write. A folder under the system's prefixes, or one that
// belongs to another user, is shared by every user of the machine: an options file there would
// give them all one user's title and folders (root may write there, and a package's removal
// would leave it behind), and another user could plant a link at its name.
bool OptionsBesideProgram(const QString& folder) {
    const QString real = QFileInfo(folder).canonicalFilePath(); // through any link to it
    if (real.isEmpty())
        return false;
    for (const char* prefix : {"/usr", "/opt"}) {
        const QString system = QString::fromLatin1(prefix);
        if (real == system || real.startsWith(system + QLatin1Char('/')))
            return false;
    }
    struct stat info {};
    if (::stat(PathBytes(real).constData(), &info) != 0 || info.st_uid != ::geteuid())
        return false;
    return ::faccessat(AT_FDCWD, PathBytes(real).constData(), W_OK | X_OK, AT_EACCESS) == 0;
}

} // namespace

OptionsFileLocation OptionsFileLocationFor(const QString& programFilePath,
                                           const QString& configHome) {
    const QString beside = OptionsFilePathFor(programFilePath);
    const QFileInfo besideInfo(beside);
    if (OptionsBesideProgram(besideInfo.path()))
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
