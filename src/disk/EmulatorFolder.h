// The Flash emulator's folder beside the published page: the program's own copy of the Ruffle
// files (bin/ruffle in the build, beside the installed program) put into <output>/ruffle/.
#pragma once

#include "platform/Files.h"
#include "platform/StagedFolder.h"

#include <QString>
#include <string>

namespace veltrona {

// Where the program keeps the emulator's files: the folder "ruffle" beside the program.
QString EmulatorSourceFolder();

// Stages every file of sourceFolder as ruffle/<name> of the publish. A file that is already there
// with the same bytes is left alone; other files of that folder (the user's own) are neither
// changed nor removed. A source folder without files is a failure that says the program lacks
// the emulator.
Done StageEmulatorFolder(const QString& sourceFolder, platform::StagedFolder& folder);

} // namespace veltrona
