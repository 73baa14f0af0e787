// Where the program's own files are: its folder, and the options file beside it.
#pragma once

#include <QString>

namespace veltrona::platform {

// The folder of the running program, without a trailing "/".
QString ProgramFolder();

// The options file of a program file: its folder + "/" + its file name up to the last dot (the
// whole name when it has no dot) + ".ini".
QString OptionsFilePathFor(const QString& programFilePath);

// The options file of the running program.
QString OptionsFilePath();

// The process's current folder.
QString CurrentFolder();

} // namespace veltrona::platform
