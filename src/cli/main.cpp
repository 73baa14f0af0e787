// veltrona-publish: publishes a movie from the command line; see PublishCommand.h.
#include "PublishCommand.h"
#include "platform/ProgramPaths.h"

#include <QCoreApplication>
#include <QTextStream>
#include <cstdio>

int main(int argc, char* argv[]) {
    QCoreApplication app(argc, argv);
    QTextStream out(stdout);
    QTextStream err(stderr);
    return veltrona::RunPublishCommand(QCoreApplication::arguments(), out, err,
                                       veltrona::platform::ProgramFolder());
}
