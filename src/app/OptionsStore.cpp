#include "OptionsStore.h"

#include "MainWindow.h"
#include "platform/Dialogs.h"
#include "platform/ProgramPaths.h"

namespace veltrona {

namespace {

// Set on the window once a failed save has been reported.
constexpr const char* SaveFailureShown = "veltronaOptionsSaveFailureShown";

void Warn(QWidget* parent, const QString& text) {
    platform::ShowMessageBox(parent,
                             {text, QStringLiteral("Warning"), platform::MessageIcon::Exclamation,
                              platform::MessageButtons::Ok});
}

} // namespace

void LoadOptions(MainWindow& window) {
    LoadOptions(window, window.optionsFilePath());
}

void LoadOptions(MainWindow& window, const QString& path) {
    const Outcome<std::optional<OptionSet>> read =
        ReadOptionsFile(path, window.readOptions(), platform::CurrentFolder());
    if (!read)
        Warn(&window, OptionsNotReadText(read.failure()));
    if (!read || !*read)
        return;
    window.writeOptions(**read);
    // The swatches and the owner-drawn parts show the loaded state at once.
    window.update();
}

void SaveOptions(MainWindow& window) {
    const Done saved = WriteOptionsFile(window.optionsFilePath(), window.readOptions());
    if (saved || window.property(SaveFailureShown).toBool())
        return;
    window.setProperty(SaveFailureShown, true);
    Warn(&window, OptionsNotSavedText(saved.failure()));
}

} // namespace veltrona
