#include "MediaModule.h"

#include "platform/ProgramModule.h"

namespace veltrona::mediamodule {

const Functions* Load(QString* problem) {
    return static_cast<const Functions*>(
        platform::MediaModuleSymbol("veltrona_media_functions", problem));
}

std::string ConvertMovie(const media::ConversionRequest& request,
                         const media::ConversionProgress& progress) {
    QString problem;
    if (const Functions* f = Load(&problem))
        return f->convertMovie(request, progress);
    return problem.toStdString();
}

MovieFacts ReadMovieFacts(const std::filesystem::path& file, int timeoutSeconds) {
    QString problem;
    if (const Functions* f = Load(&problem))
        return f->readMovieFacts(file, timeoutSeconds);
    MovieFacts facts;
    facts.problem = problem.toStdString();
    return facts;
}

std::string MovieFactsText(const MovieFacts& facts, const std::string& fileName) {
    if (const Functions* f = Load())
        return f->movieFactsText(facts, fileName);
    return facts.problem;
}

} // namespace veltrona::mediamodule
