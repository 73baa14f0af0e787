#include "OptionsFileIo.h"

#include "options/OptionsFile.h"
#include "platform/PathBytes.h"
#include "platform/StagedFolder.h"

#include <QDir>
#include <QFileInfo>
#include <string_view>

namespace veltrona {

OptionsFileRead ReadOptionsFile(const QString& path, const OptionSet& current,
                                const QString& currentFolder) {
    // The whole file is read before anything is set, so a failed read changes nothing.
    const platform::SmallFileRead read = platform::ReadSmallFile(path, OptionsFileLimit);
    if (!read.bytes)
        return {std::nullopt, read.error};
    OptionSet options = current;
    ApplyOptionsText(
        std::string_view(read.bytes->constData(), static_cast<std::size_t>(read.bytes->size())),
        options, platform::PathByteString(currentFolder));
    return {options, std::nullopt};
}

std::optional<platform::FileError> WriteOptionsFile(const QString& path, const OptionSet& options) {
    if (!SaveWanted(options))
        return std::nullopt;
    // The user's configuration folder may not exist yet.
    const QString folder = QFileInfo(path).path();
    if (!QFileInfo(folder).isDir() && !QDir().mkpath(folder))
        return platform::FileError{path,
                                   QStringLiteral("its folder %1 cannot be made").arg(folder)};
    // Staged and renamed into place: a link planted at the file's name is replaced, never
    // written through, and the old file stays whole until the new one is.
    auto opened = platform::StagedFolder::Open(folder);
    if (!opened.folder)
        return opened.error;
    const std::string text = FormatOptionsFile(options);
    if (auto failure = opened.folder->addBytes(QFileInfo(path).fileName(),
                                               QByteArray(text.data(), qsizetype(text.size()))))
        return failure;
    return opened.folder->commit();
}

QString OptionsNotReadText(const platform::FileError& error) {
    return QStringLiteral("The options file %1 was not read: %2. The program starts with the "
                          "start values.")
        .arg(error.path, error.reason);
}

QString OptionsNotSavedText(const platform::FileError& error) {
    return QStringLiteral("The options could not be saved to %1: %2.")
        .arg(error.path, error.reason);
}

} // namespace veltrona
