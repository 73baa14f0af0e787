// Writing the files of one publish into the output folder: the viewer, the movie copy, the AIR
// descriptor, the page and config.xml, in that order. Used by the desktop program and by the
// command-line publisher alike.
#pragma once

#include "options/OptionSet.h"
#include "platform/FileCopy.h"
#include "platform/Files.h"
#include "publish/PublishValues.h"

#include <vector>

namespace veltrona {

// Writes every file of the publish. Each file goes through a temporary name in the output
// folder and is renamed into place, so an older file of that name is replaced whole or left
// whole. A file that fails is recorded with the reason and the later files are still written.
// A movie that already lies in the output folder is left as it is. The progress function sees
// the movie copy and may cancel it. Returns the failures, none when the publish succeeded.
std::vector<platform::FileError> WritePublishFolder(const OptionSet& options,
                                                    const PublishValues& values,
                                                    const platform::CopyProgress& progress = {});

} // namespace veltrona
