#include "Startup.h"

#include "MainWindow.h"
#include "OptionsStore.h"
#include "help/Tooltips.h"
#include "platform/ProgramPaths.h"
#include "platform/ResourceImages.h"

#include <QApplication>

namespace veltrona {

int RunPublisher(QApplication& app) {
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

    window.setWindowIcon(platform::LoadIconResource(QStringLiteral("VIDEO")));
    window.show();
    return app.exec();
}

} // namespace veltrona
