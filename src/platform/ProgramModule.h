// The program's media module: the parts that need GStreamer, Qt Multimedia and the local web
// server (the preview's player, movie facts and renditions, Publish/Test's server, the sounds)
// sit in a library of their own in the program folder. It is loaded the first time one of them
// is used, so that a start of the program costs neither the time nor the memory of those
// libraries.
#pragma once

#include "outcome/Outcome.h"

#include <QString>

namespace veltrona::platform {

// The media module's file: in the folder of the running program (its real folder, when it was
// started through a link), and only there. Neither LD_LIBRARY_PATH nor any other folder of the
// library search path is looked into, so that a module of another build lying there is never
// taken.
QString MediaModuleFile();

// A function or table a module file exports, by name. The file is loaded on the first call for
// it and stays loaded. A file that is missing, cannot be loaded, or lacks the name fails with
// the reason.
Outcome<void*> ModuleSymbol(const QString& moduleFile, const char* name);

} // namespace veltrona::platform
