// The desktop program's answers on the command line: its help and its version, printed without
// opening a window (and without an X server), as batch tools and the man page ask for them.
#pragma once

#include <QStringList>

class QTextStream;

namespace veltrona {

// Whether the arguments ask for the help (-h, --help) or the version (--version) instead of
// starting the window.
bool AsksForInformation(const QStringList& arguments);

// Prints what the arguments ask for; the exit status: 0, or 2 for a wrong command line.
int AnswerInformation(const QStringList& arguments, QTextStream& out, QTextStream& err);

} // namespace veltrona
