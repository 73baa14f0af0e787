/*
 * Looks up the media module's exported function table once per process and passes the conversion,
 * movie-facts and facts-text calls through it. LoadFrom accepts the table only when its whole
 * stamp matches this build's, byte for byte. Load runs LoadFrom on the program's module file once
 * and keeps either the table or the failure text for every later caller. Each passing-through
 * function turns a load failure into the result type its caller already reports.
 */
#include "MediaModule.h"

#include "platform/ProgramModule.h"

#include <cstring>
#include <mutex>

namespace veltrona::mediamodule {

namespace {

QString StampText(const ModuleStamp& stamp) {
    // The build field need not end in a zero byte; without one, all 16 bytes are shown.
    const char* end = static_cast<const char*>(std::memchr(stamp.build, 0, sizeof stamp.build));
    return QStringLiteral("build %1, table %2")
        .arg(QString::fromLatin1(stamp.build,
                                 end ? int(end - stamp.build) : int(sizeof stamp.build)))
        .arg(stamp.revision);
}

} // namespace

const Functions* LoadFrom(const QString& moduleFile, QString* problem) {
    const Outcome<void*> symbol = platform::ModuleSymbol(moduleFile, "veltrona_media_functions");
    if (!symbol) {
        if (problem)
            *problem = QString::fromStdString(symbol.failure().reason());
        return nullptr;
    }
    const auto* f = static_cast<const Functions*>(*symbol);
    const ModuleStamp own = OwnStamp();
    // The whole stamp is compared before any pointer in the table is used, so a different build
    // text, layout revision or table size is refused.
    if (std::memcmp(&f->stamp, &own, sizeof own) != 0) {
        if (problem)
            *problem = QStringLiteral("The program's media module %1 belongs to another build of "
                                      "the program (%2; this program is %3): install the "
                                      "program again.")
                           .arg(moduleFile, StampText(f->stamp), StampText(own));
        return nullptr;
    }
    return f;
}

const Functions* Load(QString* problem) {
    static std::once_flag once;
    static const Functions* functions = nullptr;
    static QString failure;
    // A failed first load is not retried: later calls get the same failure text.
    std::call_once(once, [] { functions = LoadFrom(platform::MediaModuleFile(), &failure); });
    if (!functions && problem)
        *problem = failure;
    return functions;
}

Done ConvertMovie(const media::ConversionRequest& request,
                  const media::ConversionProgress& progress, const media::PictureChange& picture) {
    QString problem;
    if (const Functions* f = Load(&problem))
        return f->convertMovie(request, progress, picture);
    return Failure::Error(problem.toStdString());
}

Outcome<MovieFacts> ReadMovieFacts(const std::filesystem::path& file, int timeoutSeconds) {
    QString problem;
    if (const Functions* f = Load(&problem))
        return f->readMovieFacts(file, timeoutSeconds);
    return Failure::Error(problem.toStdString());
}

std::string MovieFactsText(const Outcome<MovieFacts>& facts, const std::string& fileName) {
    if (const Functions* f = Load())
        return f->movieFactsText(facts, fileName);
    // Without the module, a successful facts value gives an empty text.
    return facts ? std::string() : facts.failure().reason();
}

} // namespace veltrona::mediamodule
