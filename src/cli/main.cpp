// veltrona-publish: publishes a movie from the command line; see PublishCommand.h.
#include "PublishCommand.h"
#include "platform/PathBytes.h"
#include "platform/ProgramPaths.h"

#include <QCoreApplication>
#include <QTextStream>
#include <cstdio>

int main(int argc, char* argv[]) {
    QCoreApplication app(argc, argv);
    QTextStream out(stdout);
    QTextStream err(stderr);
    // The arguments as given, bytes that are not UTF-8 included (file names need not be).
    QStringList arguments;
    for (int i = 0; i < argc; ++i)
        arguments << veltrona::platform::PathText(QByteArray(argv[i]));
    return veltrona::RunPublishCommand(arguments, out, err, veltrona::platform::ProgramFolder());
}
