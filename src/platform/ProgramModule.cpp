#include "ProgramModule.h"

#include "PathBytes.h"
#include "ProgramPaths.h"

#include <QCoreApplication>
#include <dlfcn.h>
#include <mutex>

namespace veltrona::platform {

namespace {

struct LoadedModule {
    void* handle = nullptr;
    QString problem;
};

LoadedModule Load() {
    LoadedModule module;
    const QString fileName = QStringLiteral(VELTRONA_MEDIA_MODULE_FILE);
    // Beside the program, where the build and the package put it; then as the program's own
    // library search path finds it (programs built elsewhere in the build tree).
    if (QCoreApplication::instance()) {
        const QByteArray beside = PathBytes(ProgramFolder() + QLatin1Char('/') + fileName);
        module.handle = ::dlopen(beside.constData(), RTLD_NOW | RTLD_LOCAL);
    }
    if (!module.handle)
        module.handle = ::dlopen(fileName.toUtf8().constData(), RTLD_NOW | RTLD_LOCAL);
    if (!module.handle) {
        const char* reason = ::dlerror();
        module.problem = QStringLiteral("The program's media module %1 cannot be loaded: %2")
                             .arg(fileName, QString::fromLocal8Bit(reason ? reason : "not found"));
    }
    return module;
}

} // namespace

void* MediaModuleSymbol(const char* name, QString* problem) {
    static std::once_flag once;
    static LoadedModule module;
    std::call_once(once, [] { module = Load(); });
    if (!module.handle) {
        if (problem)
            *problem = module.problem;
        return nullptr;
    }
    void* symbol = ::dlsym(module.handle, name);
    if (!symbol && problem)
        *problem =
            QStringLiteral("The program's media module lacks %1.").arg(QString::fromLatin1(name));
    return symbol;
}

} // namespace veltrona::platform
