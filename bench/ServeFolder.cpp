// The loopback web server of the publisher on its own, for bench/serve: serves the page of a
// folder, prints its port, and runs until SIGTERM or SIGINT.
#include "platform/Interrupt.h"
#include "platform/PathBytes.h"
#include "webserver/LocalWebServer.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <cstdio>

int main(int argc, char* argv[]) {
    QCoreApplication app(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: bench-serve-folder PAGE\n");
        return 2;
    }
    const QFileInfo page(veltrona::platform::PathText(QByteArray(argv[1])));
    const auto server =
        veltrona::webserver::LocalWebServer::Start(page.absolutePath(), page.fileName());
    if (!server) {
        std::fprintf(stderr, "no port on 127.0.0.1\n");
        return 1;
    }
    std::printf("%u\n", unsigned((*server)->port()));
    std::fflush(stdout);
    veltrona::platform::RunUntilInterrupted();
    return 0;
}
