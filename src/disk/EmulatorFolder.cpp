#include "EmulatorFolder.h"

#include "platform/ProgramPaths.h"
#include "publish/EmulatorFiles.h"

#include <QDir>
#include <QFileInfo>

namespace veltrona {

QString EmulatorSourceFolder() {
    return platform::ProgramFolder() + QLatin1Char('/') + QLatin1String(EmulatorFolderName);
}

Done StageEmulatorFolder(const QString& sourceFolder, platform::StagedFolder& folder) {
    const QFileInfoList files =
        QDir(sourceFolder).entryInfoList(QDir::Files | QDir::NoDotAndDotDot, QDir::Name);
    if (files.isEmpty())
        return platform::FileFailure(
            sourceFolder, QStringLiteral("the program's Flash emulator files are missing "
                                         "(scripts/deps fetches them, the build copies "
                                         "them)"));
    for (const QFileInfo& file : files) {
        const QString name = QLatin1String(EmulatorFolderName) + QLatin1Char('/') + file.fileName();
        // Compared through the folder the files are written to, as a link swapped at the folder's
        // path must not make a missing file look present.
        if (folder.holdsSameBytes(name, file.absoluteFilePath()))
            continue;
        if (Done copied = folder.addCopy(name, file.absoluteFilePath()); !copied)
            return copied;
    }
    return {};
}

} // namespace veltrona
