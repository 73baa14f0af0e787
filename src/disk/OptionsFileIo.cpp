#include "OptionsFileIo.h"

#include "options/OptionsFile.h"
#include "platform/Files.h"

#include <string_view>

namespace veltrona {

std::optional<OptionSet> ReadOptionsFile(const QString& path, const OptionSet& current,
                                         const QString& currentFolder) {
    // The whole file is read before anything is set, so a failed read changes nothing.
    const std::optional<QByteArray> bytes = platform::ReadWholeFile(path);
    if (!bytes)
        return std::nullopt;
    OptionSet options = current;
    ApplyOptionsText(std::string_view(bytes->constData(), static_cast<std::size_t>(bytes->size())),
                     options, currentFolder.toStdString());
    return options;
}

bool WriteOptionsFile(const QString& path, const OptionSet& options) {
    if (!SaveWanted(options))
        return false;
    return !platform::WriteFileAtomically(path, FormatOptionsFile(options)).has_value();
}

} // namespace veltrona
