#include "OptionsStore.h"

#include "MainWindow.h"
#include "options/OptionsFile.h"
#include "platform/Files.h"
#include "platform/ProgramPaths.h"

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

void LoadOptions(MainWindow& window) {
    const std::optional<OptionSet> loaded =
        ReadOptionsFile(window.optionsFilePath(), window.readOptions(), platform::CurrentFolder());
    if (!loaded)
        return;
    window.writeOptions(*loaded);
    // The swatches and the owner-drawn parts show the loaded state at once.
    window.update();
}

void SaveOptions(const MainWindow& window) {
    // Silent by design: a failed save keeps the old file whole and is not reported.
    WriteOptionsFile(window.optionsFilePath(), window.readOptions());
}

} // namespace veltrona
