#include "Startup.h"

#include <QApplication>
#include <QFont>

int main(int argc, char* argv[]) {
    // The GStreamer media backend plays FLV and F4V here; Qt's FFmpeg backend is not used.
    if (!qEnvironmentVariableIsSet("QT_MEDIA_BACKEND"))
        qputenv("QT_MEDIA_BACKEND", "gstreamer");
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Veltrona Flash Internet Publisher"));
    QFont font(QStringLiteral("Liberation Sans"));
    font.setPixelSize(11);
    QApplication::setFont(font);
    return veltrona::RunPublisher(app);
}
