#include "ProgramModule.h"

#include "PathBytes.h"
#include "ProgramPaths.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QStringList>
#include <cstddef>
#include <dlfcn.h>
#include <mutex>
#include <utility>
#include <vector>

namespace veltrona::platform {

namespace {

struct LoadedModule {
    void* handle = nullptr;
    QString problem;
};

// The folders of the program's own library search path (its run path, LD_LIBRARY_PATH, the
// system's), as the dynamic loader keeps them for the program.
QStringList LibrarySearchPath() {
    QStringList folders;
    void* program = ::dlopen(nullptr, RTLD_LAZY);
    Dl_serinfo size{};
    if (!program || ::dlinfo(program, RTLD_DI_SERINFOSIZE, &size) != 0)
        return folders;
    std::vector<std::max_align_t> storage(size.dls_size / sizeof(std::max_align_t) + 1);
    auto* info = reinterpret_cast<Dl_serinfo*>(storage.data());
    *info = size;
    if (::dlinfo(program, RTLD_DI_SERINFOSIZE, info) == 0 &&
        ::dlinfo(program, RTLD_DI_SERINFO, info) == 0)
        for (unsigned i = 0; i < info->dls_cnt; ++i)
            folders << QString::fromLocal8Bit(info->dls_serpath[i].dls_name);
    return folders;
}

LoadedModule Load() {
    LoadedModule module;
    const QString fileName = QStringLiteral(VELTRONA_MEDIA_MODULE_FILE);
    // Beside the program, where the build and the package put it; else in a folder of the
    // program's library search path (programs built elsewhere in the build tree).
    QStringList folders;
    if (QCoreApplication::instance())
        folders << ProgramFolder();
    folders << LibrarySearchPath();
    for (const QString& folder : std::as_const(folders)) {
        const QString path = folder + QLatin1Char('/') + fileName;
        if (!QFileInfo::exists(path))
            continue;
        module.handle = ::dlopen(PathBytes(path).constData(), RTLD_NOW | RTLD_LOCAL);
        if (module.handle)
            return module;
        const char* reason = ::dlerror();
        module.problem = QStringLiteral("The program's media module %1 cannot be loaded: %2")
                             .arg(path, QString::fromLocal8Bit(reason ? reason : "unknown"));
        return module;
    }
    module.problem = QStringLiteral("The program's media module %1 is missing from %2")
                         .arg(fileName, folders.value(0));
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
            QStringLiteral("The program's media module lacks %1").arg(QString::fromLatin1(name));
    return symbol;
}

} // namespace veltrona::platform
