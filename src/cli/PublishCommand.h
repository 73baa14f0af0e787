// veltrona-publish, the command-line companion of the desktop program for batch use:
//   veltrona-publish --movie MOVIE --page PAGE [--options FILE | --start-values]
//                    [--set TAG=VALUE]... [--custom-width TEXT] [--custom-height TEXT]
//                    [--manual-limit TEXT] [--open]
// It makes the same checks and writes the same files as "Publish" in the desktop program.
#pragma once

#include <QString>
#include <QStringList>

class QTextStream;

namespace veltrona {

// Exit codes: 0 published, 1 the publish did not succeed, 2 the command line was wrong.
enum PublishExit { PublishExitOk = 0, PublishExitFailed = 1, PublishExitUsage = 2 };

// Runs the publisher with a full argument list (the program name first). Success and --help go
// to out, every other message to err. Without --options, the options file of the desktop
// program in programFolder is read when it is there.
int RunPublishCommand(const QStringList& arguments, QTextStream& out, QTextStream& err,
                      const QString& programFolder);

} // namespace veltrona
