#include "Startup.h"

#include "CommandHandler.h"
#include "MainWindow.h"
#include "MovieLoading.h"
#include "OptionsStore.h"
#include "help/Tooltips.h"
#include "platform/Dialogs.h"
#include "platform/ProgramPaths.h"
#include "platform/ResourceImages.h"

#include <QApplication>

namespace veltrona {

std::unique_ptr<MainWindow> StartMainWindow(const platform::OptionsFileLocation& options,
                                            const QString& currentFolder) {
    // LoadDir and SaveDir start at the current folder; every other option at its start value.
    const OptionSet start = StartOptions(currentFolder.toStdString());
    auto window = std::make_unique<MainWindow>(start);
    window->setOptionsFilePath(options.savePath);

    // The saved options are read after every control exists and before the tooltips.
    LoadOptions(*window, options.readPath);

    MainWindow* w = window.get();
    AttachTooltips(w);
    SetTooltipsActive(w, w->readOptions().tooltipHelp == TooltipState::On);
    QObject::connect(w, &MainWindow::tooltipHelpChanged, w,
                     [w](TooltipState state) { SetTooltipsActive(w, state == TooltipState::On); });

    // The colour dialogs' 16 custom colours start black in every run.
    platform::ResetCustomColours();
    InstallCommandHandler(*w);
    w->setWindowIcon(platform::LoadWindowIcon(QStringLiteral("VIDEO")));
    return window;
}

int RunPublisher(QApplication& app, const QString& moviePath) {
    const std::unique_ptr<MainWindow> window =
        StartMainWindow(platform::OptionsLocation(), platform::CurrentFolder());
    window->show();
    if (!moviePath.isEmpty())
        LoadMovieAtStart(*window, moviePath);
    return app.exec();
}

} // namespace veltrona
