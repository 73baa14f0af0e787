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

int RunPublisher(QApplication& app, const QString& moviePath) {
    // LoadDir and SaveDir start at the current folder; HtmlBgColor 0, TooltipHelp on and
    // ZoomMax 130 are the start values of the option set.
    const OptionSet start = StartOptions(platform::CurrentFolder().toStdString());
    const QCursor linkCursor = platform::LoadCursorResource(QStringLiteral("autor"));
    const QString optionsFile = platform::OptionsFilePath();

    MainWindow window(start);
    window.setOptionsFilePath(optionsFile);
    window.setLinkCursor(linkCursor);

    // The saved options are read after every control exists and before the tooltips.
    LoadOptions(window);

    AttachTooltips(&window);
    SetTooltipsActive(&window, window.readOptions().tooltipHelp == 1);
    QObject::connect(&window, &MainWindow::tooltipHelpChanged, &window,
                     [&window](int value) { SetTooltipsActive(&window, value == 1); });

    // The colour dialog's 16 custom colours start black in every run.
    platform::ResetCustomColours();
    InstallCommandHandler(window);

    window.setWindowIcon(platform::LoadIconResource(QStringLiteral("VIDEO")));
    window.show();
    if (!moviePath.isEmpty())
        LoadMovieAtStart(window, moviePath);
    return app.exec();
}

} // namespace veltrona
