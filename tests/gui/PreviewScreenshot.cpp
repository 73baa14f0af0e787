// Opens the main window, loads a movie the way the user does (the open dialog answered through
// the dialog seam) and, once the movie has played for a moment, saves a picture of the window.
// Usage: preview_screenshot MOVIE OUTPUT.png [360]   (run on an X display, e.g. under Xvfb)
// With 360, the preview shows its 360° view.
#include "DialogAnswers.h"
#include "app/MainWindow.h"
#include "app/MovieLoading.h"
#include "platform/Dialogs.h"
#include "preview/PreviewPlayer.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QFont>
#include <QMediaPlayer>
#include <QScreen>
#include <QTimer>
#include <QVideoSink>
#include <cstdio>

using namespace veltrona;

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    if (argc != 3 && !(argc == 4 && QByteArray(argv[3]) == "360")) {
        std::fprintf(stderr, "usage: preview_screenshot MOVIE OUTPUT.png [360]\n");
        return 2;
    }
    const QString moviePath = QFileInfo(QString::fromLocal8Bit(argv[1])).absoluteFilePath();
    const QString output = QString::fromLocal8Bit(argv[2]);
    QFont font(QStringLiteral("Liberation Sans"));
    font.setPixelSize(11);
    QApplication::setFont(font);

    MainWindow window(StartOptions(QDir::currentPath().toStdString()));
    window.show();
    window.previewPlayer()->setPanorama(argc == 4);

    int frames = 0;
    QObject::connect(window.previewPlayer()->videoSink(), &QVideoSink::videoFrameChanged, &window,
                     [&frames] { ++frames; });
    QMediaPlayer* player = window.previewPlayer()->mediaPlayer();

    QTimer::singleShot(200, &window, [&window, moviePath] {
        test::dialog_answers::PushFileAnswer({true, moviePath});
        LoadMovie(window);
    });
    int status = 1;
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, &window, [&] {
        const bool playedAWhile = frames > 10 && player->position() > 1500;
        if (!playedAWhile && !window.previewPlayer()->errorText().isEmpty())
            std::fprintf(stderr, "preview_screenshot: %s\n",
                         qPrintable(window.previewPlayer()->errorText()));
        else if (!playedAWhile)
            return;
        const QRect area = window.geometry(); // the client area with the menu bar
        const QPixmap picture =
            window.screen()->grabWindow(0, area.x(), area.y(), area.width(), area.height());
        if (picture.save(output))
            status = 0;
        else
            std::fprintf(stderr, "preview_screenshot: cannot write %s\n", qPrintable(output));
        app.quit();
    });
    poll.start(100);
    QTimer::singleShot(30000, &app, [&] {
        std::fprintf(stderr, "preview_screenshot: the movie did not play within 30 s\n");
        app.quit();
    });
    app.exec();
    return status;
}
