#include "PublishFolder.h"

#include "EmulatorFolder.h"
#include "MovieForTheWeb.h"

#include "platform/PathBytes.h"
#include "platform/Resources.h"
#include "platform/StagedFolder.h"
#include "publish/AirDescriptor.h"
#include "publish/HtmlPage.h"
#include "publish/PublishChecks.h"
#include "publish/ViewerCatalogue.h"
#include "publish/ViewerConfig.h"

namespace veltrona {

namespace {

QByteArray Bytes(const std::string& text) {
    return QByteArray(text.data(), static_cast<qsizetype>(text.size()));
}

} // namespace

PublishResult WritePublishFolder(const OptionSet& options, const PublishValues& values,
                                 const platform::CopyProgress& progress,
                                 const QString& emulatorSource) {
    const PublishValues v = WithWebMovieName(values);
    if (const auto problem = PublishProblem(v))
        return {Failure::Error(*problem)};
    if (Done movie = EmulatorMovieProblem(v); !movie)
        return {std::move(movie)};

    auto opened = platform::StagedFolder::Open(
        platform::PathText(v.outputFolder.empty() ? std::string(".") : v.outputFolder));
    if (!opened)
        return {std::move(opened).takeFailure()};
    platform::StagedFolder& folder = **opened;
    const auto name = [](const std::string& fileName) { return platform::PathText(fileName); };

    // The viewer for target and size, byte for byte.
    const QString item = QString::fromStdString(ViewerItemName(v.target, v.sizeNumber));
    const auto viewer = platform::ResourceBytes(QString::fromLatin1(ViewerResourceType), item);
    if (!viewer)
        return {platform::FileFailure(folder.pathOf(QString::fromLatin1(ViewerFileName)),
                                      QStringLiteral("the program has no viewer %1").arg(item))};
    if (Done failure = folder.addBytes(QString::fromLatin1(ViewerFileName), *viewer); !failure)
        return {failure};

    // The movie, beside the viewer under its own name (not onto itself), or its FLV rendition.
    std::vector<std::string> warnings;
    const QString movieSource = platform::PathText(v.moviePath);
    const QString movieName = name(v.movieFileName);
    if (platform::IsSameFile(movieSource, folder.pathOf(movieName))) {
        if (WantsFlvRendition(v))
            return {platform::FileFailure(folder.pathOf(movieName),
                                          QStringLiteral("the FLV for the emulator would replace "
                                                         "the movie itself"))};
    } else if (WantsFlvRendition(v)) {
        if (Done failure = folder.addMade(movieName,
                                          [&](const QString& path) {
                                              return WriteFlvRendition(v, path, progress,
                                                                       &warnings);
                                          });
            !failure)
            return {failure};
    } else if (Done failure = folder.addCopy(movieName, movieSource, progress); !failure) {
        return {failure};
    }

    if (v.includeEmulator)
        if (auto failure = StageEmulatorFolder(emulatorSource, folder); !failure)
            return {failure};

    if (const auto descriptor = AirDescriptor(v.target))
        if (Done failure =
                folder.addBytes(QString::fromLatin1(AirDescriptorFileName), Bytes(*descriptor));
            !failure)
            return {failure};

    if (Done failure = folder.addBytes(name(FileNameOfPath(v.pagePath)),
                                       Bytes(HtmlPage(v, options.htmlBgColor)));
        !failure)
        return {failure};

    if (Done failure = folder.addBytes(QString::fromLatin1(ViewerConfigFileName),
                                       Bytes(ConfigXml(options, v)));
        !failure)
        return {failure};

    if (Done failure = folder.commit(); !failure)
        return {failure, folder.changedFolder()};
    return {Done(), false, std::move(warnings)};
}

} // namespace veltrona
