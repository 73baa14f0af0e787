// The yardsticks for the publisher's start-up, chosen by the first argument:
//   (none)       "Minimal Window": one empty 992 x 574 window and nothing else;
//   --furnished  "Furnished Window": the same window with what any small program of this kind
//                shows at once: a menu bar, a label in the publisher's title font, a combo box
//                and a button.
#include "look/Fonts.h"

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QMainWindow>
#include <QMenuBar>
#include <QPushButton>
#include <cstring>

int main(int argc, char* argv[]) {
    const bool furnished = argc > 1 && std::strcmp(argv[1], "--furnished") == 0;
    QApplication app(argc, argv);
    if (!furnished) {
        QWidget window;
        window.setWindowTitle(QStringLiteral("Minimal Window"));
        window.setFixedSize(992, 574);
        window.show();
        return app.exec();
    }
    QMainWindow window;
    window.setWindowTitle(QStringLiteral("Furnished Window"));
    QMenu* file = window.menuBar()->addMenu(QStringLiteral("&File"));
    file->addAction(QStringLiteral("&Open"));
    file->addAction(QStringLiteral("&Exit"));
    window.menuBar()->addMenu(QStringLiteral("&Help"))->addAction(QStringLiteral("&About"));
    auto* client = new QWidget(&window);
    client->setFixedSize(992, 574);
    auto* title = new QLabel(QStringLiteral("Furnished Window"), client);
    title->setFont(veltrona::MakeTitleFont());
    title->setGeometry(105, 10, 800, 65);
    auto* list = new QComboBox(client);
    list->addItems({QStringLiteral("One"), QStringLiteral("Two"), QStringLiteral("Three")});
    list->setGeometry(124, 150, 120, 22);
    auto* button = new QPushButton(QStringLiteral("Button"), client);
    button->setGeometry(5, 100, 122, 24);
    window.setCentralWidget(client);
    window.show();
    return app.exec();
}
