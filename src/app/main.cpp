#include "ProgramInformation.h"
#include "Startup.h"
#include "look/ControlLook.h"

#include <QApplication>
#include <QTextStream>

int main(int argc, char* argv[]) {
    QStringList given;
    for (int i = 0; i < argc; ++i)
        given << QString::fromLocal8Bit(argv[i]);
    // --help and --version are answered on the terminal, without a window or an X server.
    if (veltrona::AsksForInformation(given)) {
        QCoreApplication app(argc, argv);
        QTextStream out(stdout);
        QTextStream err(stderr);
        return veltrona::AnswerInformation(QCoreApplication::arguments(), out, err);
    }
    // The GStreamer media backend plays FLV and F4V here; Qt's FFmpeg backend is not used.
    if (!qEnvironmentVariableIsSet("QT_MEDIA_BACKEND"))
        qputenv("QT_MEDIA_BACKEND", "gstreamer");
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Veltrona Flash Internet Publisher"));
    // Ties the windows to the desktop entry and its icon.
    QGuiApplication::setDesktopFileName(QStringLiteral(VELTRONA_APP_ID));
    // The windows' font is the design's, whatever the desktop's is.
    veltrona::KeepDesignFont();
    // The one argument: a movie to load at start, as a file manager hands it over.
    const QStringList arguments = QApplication::arguments();
    return veltrona::RunPublisher(app, arguments.size() > 1 ? arguments.at(1) : QString());
}
