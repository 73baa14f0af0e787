#include "EmulatorFolder.h"

#include "platform/ProgramPaths.h"
#include "publish/EmulatorFiles.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace veltrona {

namespace {

// Same size first (cheap), then the same bytes, read in blocks.
bool SameBytes(const QString& a, const QString& b) {
    const QFileInfo ia(a);
    const QFileInfo ib(b);
    if (!ib.isFile() || ib.isSymLink() || ia.size() != ib.size())
        return false;
    QFile fa(a);
    QFile fb(b);
    if (!fa.open(QIODevice::ReadOnly) || !fb.open(QIODevice::ReadOnly))
        return false;
    constexpr qint64 Block = 1 << 20;
    while (!fa.atEnd()) {
        if (fa.read(Block) != fb.read(Block))
            return false;
    }
    return true;
}

} // namespace

QString EmulatorSourceFolder() {
    return platform::ProgramFolder() + QLatin1Char('/') + QLatin1String(EmulatorFolderName);
}

std::optional<platform::FileError> StageEmulatorFolder(const QString& sourceFolder,
                                                       platform::StagedFolder& folder) {
    const QFileInfoList files =
        QDir(sourceFolder).entryInfoList(QDir::Files | QDir::NoDotAndDotDot, QDir::Name);
    if (files.isEmpty())
        return platform::FileError{sourceFolder,
                                   QStringLiteral("the program's Flash emulator files are missing "
                                                  "(scripts/deps fetches them, the build copies "
                                                  "them)")};
    for (const QFileInfo& file : files) {
        const QString name = QLatin1String(EmulatorFolderName) + QLatin1Char('/') + file.fileName();
        if (SameBytes(file.absoluteFilePath(), folder.pathOf(name)))
            continue;
        if (auto failure = folder.addCopy(name, file.absoluteFilePath()))
            return failure;
    }
    return std::nullopt;
}

} // namespace veltrona
