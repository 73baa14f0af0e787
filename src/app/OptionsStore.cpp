#include "OptionsStore.h"

#include "MainWindow.h"
#include "platform/ProgramPaths.h"

namespace veltrona {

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
