#include "OptionsFileIo.h"

#include "options/OptionsFile.h"
#include "platform/PathBytes.h"
#include "platform/StagedFolder.h"

#include <QDir>
#include <QFileInfo>
#include <string_view>

namespace veltrona {

Outcome<std::optional<OptionSet>> ReadOptionsFile(const QString& path, const OptionSet& current,
                                                  const QString& currentFolder) {
    // The whole file is read before anything is set, so a failed read changes nothing.
    Outcome<std::optional<QByteArray>> read = platform::ReadSmallFile(path, OptionsFileLimit);
    if (!read)
        return std::move(read).takeFailure();
    if (!*read)
        return std::optional<OptionSet>();
    const QByteArray& bytes = **read;
    OptionSet options = current;
    ApplyOptionsText(std::string_view(bytes.constData(), static_cast<std::size_t>(bytes.size())),
                     options, platform::PathByteString(currentFolder));
    return std::optional<OptionSet>(std::move(options));
}

Done WriteOptionsFile(const QString& path, const OptionSet& options) {
    if (!SaveWanted(options))
        return {};
    // The user's configuration folder may not exist yet.
    const QString folder = QFileInfo(path).path();
    if (!QFileInfo(folder).isDir() && !QDir().mkpath(folder))
        return platform::FileFailure(path,
                                     QStringLiteral("its folder %1 cannot be made").arg(folder));
    // Staged and renamed into place: a link planted at the file's name is replaced, never
    // written through, and the old file stays whole until the new one is.
    auto opened = platform::StagedFolder::Open(folder);
    if (!opened)
        return std::move(opened).takeFailure();
    platform::StagedFolder& staged = **opened;
    const std::string text = FormatOptionsFile(options);
    if (Done added = staged.addBytes(QFileInfo(path).fileName(),
                                     QByteArray(text.data(), qsizetype(text.size())));
        !added)
        return added;
    return staged.commit();
}

QString OptionsNotReadText(const Failure& failure) {
    return QStringLiteral("The options file %1 was not read: %2. The program starts with the "
                          "start values.")
        .arg(platform::FailurePath(failure), platform::FailureReason(failure));
}

QString OptionsNotSavedText(const Failure& failure) {
    return QStringLiteral("The options could not be saved to %1: %2.")
        .arg(platform::FailurePath(failure), platform::FailureReason(failure));
}

} // namespace veltrona
