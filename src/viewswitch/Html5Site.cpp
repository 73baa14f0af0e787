#include "Html5Site.h"

#include "media/MovieConversion.h"
#include "platform/Files.h"
#include "platform/StagedFolder.h"

namespace veltrona::html5 {

QString Html5SiteProblem(const Failure& failure) {
    return failure.cancelled() ? QString::fromLatin1(CancelledText)
                               : platform::FailureReason(failure);
}

Done MakeHtml5Site(const Survey& s, const Html5Progress& progress) {
    if (ViewerScript().isEmpty())
        return MessageFailure(QStringLiteral("This copy of viewswitch carries no orbview.js."));
    // All or nothing, as a publish: every file is staged in the folder and put in place by a
    // rename only when all are complete; a link at a name is replaced, never written through.
    auto opened = platform::StagedFolder::Open(s.folder);
    if (!opened)
        return MessageFailure(NotWrittenText(opened.failure()));
    platform::StagedFolder& folder = **opened;
    const MovieConverter convert = [](const media::ConversionRequest& request,
                                      const media::ConversionProgress& progressOf,
                                      const media::PictureChange& picture) {
        return media::ConvertMovie(request, progressOf, picture);
    };
    if (Done staged = StageHtml5Site(folder, s, progress, convert); !staged)
        return staged;
    if (const Done committed = folder.commit(); !committed)
        return MessageFailure(NotWrittenText(committed.failure()));
    return {};
}

} // namespace veltrona::html5
