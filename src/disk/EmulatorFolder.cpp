#include "EmulatorFolder.h"

#include "platform/FileCopy.h"
#include "platform/ProgramPaths.h"
#include "publish/EmulatorFiles.h"
#include "publish/PublishValues.h"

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

std::vector<platform::FileError> WriteEmulatorFolder(const QString& sourceFolder,
                                                     const std::string& outputFolder) {
    const QFileInfoList files =
        QDir(sourceFolder).entryInfoList(QDir::Files | QDir::NoDotAndDotDot, QDir::Name);
    if (files.isEmpty())
        return {
            {sourceFolder, QStringLiteral("the program's Flash emulator files are missing "
                                          "(scripts/deps fetches them, the build copies them)")}};

    const QString target = QString::fromStdString(PathInFolder(outputFolder, EmulatorFolderName));
    const QFileInfo targetInfo(target);
    if (targetInfo.isSymLink() || (targetInfo.exists() && !targetInfo.isDir()))
        return {{target, QStringLiteral("is there but is not a folder")}};
    if (!targetInfo.exists() && !QDir().mkdir(target))
        return {{target, QStringLiteral("the folder cannot be made")}};

    std::vector<platform::FileError> failures;
    for (const QFileInfo& file : files) {
        const QString into = target + QLatin1Char('/') + file.fileName();
        if (SameBytes(file.absoluteFilePath(), into))
            continue;
        if (auto failure = platform::CopyFileAtomically(file.absoluteFilePath(), into))
            failures.push_back(*failure);
    }
    return failures;
}

} // namespace veltrona
