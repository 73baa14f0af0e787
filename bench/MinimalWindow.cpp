// The yardstick for the publisher's start-up: a Qt Widgets program that shows one empty
// 992 x 574 window and nothing else.
#include <QApplication>
#include <QWidget>

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    QWidget window;
    window.setWindowTitle(QStringLiteral("Minimal Window"));
    window.setFixedSize(992, 574);
    window.show();
    return app.exec();
}
