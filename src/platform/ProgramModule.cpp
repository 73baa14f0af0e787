/*
 * Finds the media module beside the program and looks up exported names in it with dlopen and
 * dlsym. A missing file, a load error or a missing name becomes a Failure with a sentence for the
 * user.
 */
#include "ProgramModule.h"

#include "PathBytes.h"
#include "ProgramPaths.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <dlfcn.h>

namespace veltrona::platform {

QString MediaModuleFile() {
    // Before the application object exists, the program's folder is that of its file.
    const QString folder = QCoreApplication::instance()
                               ? ProgramFolder()
                               : QFileInfo(QStringLiteral("/proc/self/exe")).canonicalPath();
    return folder + QLatin1Char('/') + QStringLiteral(VELTRONA_MEDIA_MODULE_FILE);
}

Outcome<void*> ModuleSymbol(const QString& moduleFile, const char* name) {
    const QFileInfo info(moduleFile);
    if (!info.exists()) {
        return Failure::Error(QStringLiteral("The program's media module %1 is missing from %2")
                                  .arg(info.fileName(), info.path())
                                  .toStdString());
    }
    // A path with a slash: dlopen takes that very file, never one of the search path.
    const QString path = info.absoluteFilePath();
    // RTLD_NOW resolves all of the module's references here, so a broken module fails at this call
    // rather than later.
    void* handle = ::dlopen(PathBytes(path).constData(), RTLD_NOW | RTLD_LOCAL);
    if (!handle) {
        const char* reason = ::dlerror();
        return Failure::Error(QStringLiteral("The program's media module %1 cannot be loaded: %2")
                                  .arg(path, QString::fromLocal8Bit(reason ? reason : "unknown"))
                                  .toStdString());
    }
    void* symbol = ::dlsym(handle, name);
    if (!symbol) {
        ::dlclose(handle);
        return Failure::Error(QStringLiteral("%1 is not this program's media module (it lacks %2)")
                                  .arg(path, QString::fromLatin1(name))
                                  .toStdString());
    }
    return symbol;
}

} // namespace veltrona::platform
