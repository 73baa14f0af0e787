// The program's media module: the parts that need GStreamer, Qt Multimedia and the local web
// server (the preview's player, movie facts and renditions, Publish/Test's server, the sounds)
// sit in a library of their own in the program folder. It is loaded the first time one of them
// is used, so that a start of the program costs neither the time nor the memory of those
// libraries.
#pragma once

#include <QString>

namespace veltrona::platform {

// A function the media module exports, by name. The module is loaded on the first call (from
// the program folder, else from a folder of the program's library search path), once for every
// thread; a module that cannot be loaded, or lacks the name, gives nullptr and the reason in
// `problem`.
void* MediaModuleSymbol(const char* name, QString* problem = nullptr);

} // namespace veltrona::platform
