// viewswitch: the Flash/Html5 redirect utility beside the publisher; see ViewSwitchWindow.h and
// ViewSwitchCommand.h.
#include "ViewSwitchCommand.h"
#include "ViewSwitchWindow.h"
#include "platform/PathBytes.h"
#include "platform/ProgramPaths.h"

#include <QApplication>
#include <QCoreApplication>
#include <QTextStream>

int main(int argc, char* argv[]) {
    QStringList arguments;
    for (int i = 0; i < argc; ++i)
        arguments << veltrona::platform::PathText(QByteArray(argv[i])); // names need not be UTF-8
    if (veltrona::html5::WantsCommandLine(arguments)) {
        QCoreApplication app(argc, argv);
        QTextStream out(stdout);
        QTextStream err(stderr);
        return veltrona::html5::RunViewSwitchCommand(arguments, out, err);
    }
    QApplication app(argc, argv);
    veltrona::html5::ViewSwitchWindow window(
        veltrona::html5::StartFolder(veltrona::platform::ProgramFolder()));
    window.show();
    return app.exec();
}
