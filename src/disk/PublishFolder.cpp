/*
 * Builds one publish in a staged folder and puts it in place with a single commit.
 * WritePublishFolder settles the movie's name in the folder, runs the value and emulator-movie
 * checks, and surveys the HTML5 files when asked. It then stages, in order, the viewer, the movie
 * (a copy or an FLV rendition), the emulator files, the AIR descriptor, the page, config.xml and
 * the HTML5 files. A failure at any staging step returns before commit. StageHtml5Files fits the
 * copy-style progress callback and the media module's converter to the HTML5 staging library.
 * PageToShow picks the page a browser opens.
 */
#include "PublishFolder.h"

#include "EmulatorFolder.h"
#include "MovieForTheWeb.h"

#include "mediamodule/MediaModule.h"
#include "platform/PathBytes.h"
#include "platform/Resources.h"
#include "platform/StagedFolder.h"
#include "publish/AirDescriptor.h"
#include "publish/HtmlPage.h"
#include "publish/PublishChecks.h"
#include "publish/ViewerCatalogue.h"
#include "publish/ViewerConfig.h"
#include "viewswitch/Html5Staging.h"
#include "viewswitch/SiteNames.h"

namespace veltrona {

namespace {

// The length is passed explicitly, so every byte of the string is kept, including any zero bytes
// inside it.
QByteArray Bytes(const std::string& text) {
    return QByteArray(text.data(), static_cast<qsizetype>(text.size()));
}

// The HTML5 movie's progress, in the units of the copy's.
constexpr qint64 Html5ProgressSteps = 1000000;

// Stages the HTML5 files (viewswitch's, made by its library) beside the Flash files, the movie
// read from where it lies now and converted through the media module.
Done StageHtml5Files(platform::StagedFolder& folder, const html5::Survey& survey,
                     const PublishValues& v, const platform::CopyProgress& progress) {
    // Turns a fraction in 0..1 into steps of a million, so the copy's progress callback can show
    // it: 0.25 becomes 250000 of 1000000. With no callback it returns true; otherwise it returns
    // what the callback returns.
    const html5::Html5Progress fraction = [&progress](double part) {
        return !progress ||
               progress(static_cast<qint64>(part * Html5ProgressSteps), Html5ProgressSteps);
    };
    // Hands each conversion request, with its progress and picture-change functions, straight to
    // the media module.
    const html5::MovieConverter convert = [](const media::ConversionRequest& request,
                                             const media::ConversionProgress& progressOf,
                                             const media::PictureChange& picture) {
        return mediamodule::ConvertMovie(request, progressOf, picture);
    };
    Done staged = html5::StageHtml5Site(folder, survey, fraction, convert);
    // A cancel from the library is made again as a fresh cancel naming the MP4's path in the
    // output folder. Any other failure is returned as the library gave it.
    if (!staged && staged.failure().cancelled())
        return Failure::Cancelled().about(
            PathInFolder(v.outputFolder, platform::PathByteString(survey.mp4Name)));
    return staged;
}

} // namespace

PublishResult WritePublishFolder(const OptionSet& options, const PublishValues& values,
                                 const PublishProgress& progress, const QString& emulatorSource) {
    // Every later step uses v, so the page, config.xml and the staged movie all use the same name
    // for the movie in the folder.
    const PublishValues v = WithWebMovieName(values);
    // Refused values give a failure that names no file, and they give it before the folder is
    // opened.
    if (const auto problem = PublishProblem(v))
        return {Failure::Error(*problem)};
    if (Done movie = EmulatorMovieProblem(v); !movie)
        return {std::move(movie)};

    // An empty output folder means the current working folder.
    const QString folderPath =
        platform::PathText(v.outputFolder.empty() ? std::string(".") : v.outputFolder);
    auto opened = platform::StagedFolder::Open(folderPath);
    if (!opened)
        return {std::move(opened).takeFailure()};
    platform::StagedFolder& folder = **opened;
    const auto name = [](const std::string& fileName) { return platform::PathText(fileName); };
    const std::string page = HtmlPage(v, options.htmlBgColor);
    const std::string config = ConfigXml(options, v);

    // What the HTML5 files will be, known before the long copy: a movie they cannot use or a
    // file of the user's in the way stops the publish before anything is written.
    std::optional<html5::Survey> html5Survey;
    // The survey runs before anything is staged, so an unusable movie or a user's file in the way
    // stops the publish before the long movie copy.
    if (v.includeHtml5) {
        html5::SurveyResult surveyed =
            html5::SurveyForPublish(folderPath, name(FileNameOfPath(v.pagePath)), page, config,
                                    platform::PathText(v.moviePath));
        if (!surveyed)
            return {std::move(surveyed).takeFailure()};
        html5Survey = std::move(surveyed).value();
    }

    // The viewer for target and size, byte for byte.
    const QString item = QString::fromStdString(ViewerItemName(v.target, v.sizeNumber));
    const auto viewer = platform::ResourceBytes(QString::fromLatin1(ViewerResourceType), item);
    // The failure names the viewer file's path in the output folder, with the missing resource
    // item as the reason.
    if (!viewer)
        return {platform::FileFailure(folder.pathOf(QString::fromLatin1(ViewerFileName)),
                                      QStringLiteral("the program has no viewer %1").arg(item))};
    if (Done failure = folder.addBytes(QString::fromLatin1(ViewerFileName), *viewer); !failure)
        return {failure};

    // The movie, beside the viewer under its own name (not onto itself), or its FLV rendition.
    std::vector<std::string> warnings;
    const QString movieSource = platform::PathText(v.moviePath);
    const QString movieName = name(v.movieFileName);
    // When the source already is the file at the movie's name in the folder, the plain copy is
    // skipped and the movie stays as it is. A rendition would overwrite its own source, so that
    // case fails instead.
    if (platform::IsSameFile(movieSource, folder.pathOf(movieName))) {
        if (WantsFlvRendition(v))
            return {platform::FileFailure(folder.pathOf(movieName),
                                          QStringLiteral("the FLV for the emulator would replace "
                                                         "the movie itself"))};
    } else if (WantsFlvRendition(v)) {
        // The rendition is written by WriteFlvRendition into a staged path, and what it cannot
        // carry over is collected in warnings.
        if (Done failure = folder.addMade(movieName,
                                          [&](const QString& path) {
                                              return WriteFlvRendition(v, path, progress.movie,
                                                                       &warnings);
                                          });
            !failure)
            return {failure};
    } else if (Done failure = folder.addCopy(movieName, movieSource, progress.movie); !failure) {
        return {failure};
    }

    if (v.includeEmulator)
        if (auto failure = StageEmulatorFolder(emulatorSource, folder); !failure)
            return {failure};

    // Targets without a descriptor give nothing, and then no descriptor file is staged.
    if (const auto descriptor = AirDescriptor(v.target))
        if (Done failure =
                folder.addBytes(QString::fromLatin1(AirDescriptorFileName), Bytes(*descriptor));
            !failure)
            return {failure};

    if (Done failure = folder.addBytes(name(FileNameOfPath(v.pagePath)), Bytes(page)); !failure)
        return {failure};

    if (Done failure = folder.addBytes(QString::fromLatin1(ViewerConfigFileName), Bytes(config));
        !failure)
        return {failure};

    // The HTML5 files are staged last, after the movie copy, and report on their own progress
    // function.
    if (html5Survey)
        if (Done failure = StageHtml5Files(folder, *html5Survey, v, progress.html5Movie); !failure)
            return {failure};

    // If the commit fails, the result says whether some files had already been moved into the
    // folder.
    if (Done failure = folder.commit(); !failure)
        return {failure, folder.changedFolder()};
    // Only a successful publish carries the rendition's warnings.
    return {Done(), false, std::move(warnings)};
}

// With HTML5 the selector page's name is derived from the page's own name; otherwise the page's
// file name is used as it is.
QString PageToShow(const PublishValues& values) {
    const std::string page = FileNameOfPath(values.pagePath);
    return platform::PathText(values.includeHtml5 ? html5::SelectorPageName(page) : page);
}

} // namespace veltrona
