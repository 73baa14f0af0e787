// The Flash emulator's folder beside the published page: the program's own copy of the Ruffle
// files (bin/ruffle in the build, beside the installed program) put into <output>/ruffle/.
#pragma once

#include "platform/Files.h"

#include <QString>
#include <optional>
#include <string>
#include <vector>

namespace veltrona {

// Where the program keeps the emulator's files: the folder "ruffle" beside the program.
QString EmulatorSourceFolder();

// Puts every file of sourceFolder into outputFolder/ruffle/, each through a temporary name. A
// file that is already there with the same bytes is left alone; other files of that folder (the
// user's own) are neither changed nor removed. Returns the failures, none on success; a source
// folder without files is one failure that says the program lacks the emulator.
std::vector<platform::FileError> WriteEmulatorFolder(const QString& sourceFolder,
                                                     const std::string& outputFolder);

} // namespace veltrona
