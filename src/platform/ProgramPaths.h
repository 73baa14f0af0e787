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

// Where the options are read from and saved to. Beside the program when its folder is the
// user's own and can be written (a portable copy keeps its options with it). Otherwise, as for a
// program installed under /usr or /opt or in a folder of another user, in the user's
// configuration folder: configHome/veltrona-publisher/ + the same file name; until that file
// exists, the options are still read from beside the program.
struct OptionsFileLocation {
    QString readPath;
    QString savePath;
};
OptionsFileLocation OptionsFileLocationFor(const QString& programFilePath,
                                           const QString& configHome);

// The location for the running program and the user's configuration folder ($XDG_CONFIG_HOME
// when it is an absolute path, else ~/.config).
OptionsFileLocation OptionsLocation();

// The options file location of another program of this folder (the command-line publisher reads
// the desktop program's options).
OptionsFileLocation OptionsLocationOfProgram(const QString& programFilePath);

// The process's current folder.
QString CurrentFolder();

} // namespace veltrona::platform
