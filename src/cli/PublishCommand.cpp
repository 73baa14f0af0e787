#include "PublishCommand.h"

#include "disk/OptionsFileIo.h"
#include "disk/PublishFolder.h"
#include "disk/PublishMessages.h"
#include "options/OptionSet.h"
#include "options/OptionsFile.h"
#include "platform/ProgramNames.h"
#include "platform/ProgramPaths.h"
#include "platform/Shell.h"
#include "publish/PageName.h"
#include "publish/PublishValues.h"

#include <QCommandLineParser>
#include <QFileInfo>
#include <QTextStream>

namespace veltrona {

namespace {

const char* const Description =
    "Publishes a 360-degree movie (FLV/F4V) as a ready-to-upload web folder: into the folder of\n"
    "PAGE it writes the page, the viewer orbview.swf, config.xml, for the AIR targets\n"
    "orbview-app.xml, and a copy of the movie. It prints \"Publishing succeeded\" and exits 0;\n"
    "otherwise it prints what went wrong on the error output and exits 1 (2 for a wrong\n"
    "command line).";

struct Options {
    QCommandLineOption movie{QStringLiteral("movie"),
                             QStringLiteral("The movie to publish (required)."),
                             QStringLiteral("MOVIE")};
    QCommandLineOption page{
        QStringLiteral("page"),
        QStringLiteral("The web page to write (required); its folder receives every file. "
                       "\".html\" is appended unless the name ends with it in any case."),
        QStringLiteral("PAGE")};
    QCommandLineOption options{
        QStringLiteral("options"),
        QStringLiteral("An options file, as the desktop program saves it. Default: the desktop "
                       "program's options file beside this program when there is one, else the "
                       "start values."),
        QStringLiteral("FILE")};
    QCommandLineOption startValues{
        QStringLiteral("start-values"),
        QStringLiteral("Starts from the start values of the desktop program, not from an "
                       "options file.")};
    QCommandLineOption set{
        QStringLiteral("set"),
        QStringLiteral("Sets one option as the options file stores it, by its tag, e.g. "
                       "--set WINDOW=9 --set HTMLTITLE=\"My tour\" (list positions count from 1). "
                       "Repeatable; applied after the options file is read, the options then read "
                       "as the desktop program reads its file."),
        QStringLiteral("TAG=VALUE")};
    QCommandLineOption customWidth{
        QStringLiteral("custom-width"),
        QStringLiteral("Turns \"Html custom size\" on with this width field (a missing "
                       "--custom-height is an empty field). The page uses the custom size only "
                       "when both fields read as numbers above 0."),
        QStringLiteral("TEXT")};
    QCommandLineOption customHeight{
        QStringLiteral("custom-height"),
        QStringLiteral("Turns \"Html custom size\" on with this height field (a missing "
                       "--custom-width is an empty field)."),
        QStringLiteral("TEXT")};
    QCommandLineOption manualLimit{
        QStringLiteral("manual-limit"),
        QStringLiteral("The manual vertical-limit field: used when the vertical limit is "
                       "\"auto\" or \"manual\"; 30 to 90 degrees, otherwise 90."),
        QStringLiteral("TEXT")};
    QCommandLineOption open{QStringLiteral("open"),
                            QStringLiteral("Opens the page in the default browser afterwards.")};
    QCommandLineOption help{{QStringLiteral("h"), QStringLiteral("help")},
                            QStringLiteral("Shows this help.")};
};

// The options the publish starts from: the given file, else the desktop program's file beside
// this program when there is one, else the start values. Nothing when a given file is unreadable.
std::optional<OptionSet> StartingOptions(const QCommandLineParser& parser, const Options& flags,
                                         const QString& programFolder, QTextStream& err) {
    const std::string currentFolder = platform::CurrentFolder().toStdString();
    OptionSet options = StartOptions(currentFolder);
    QString file;
    if (parser.isSet(flags.startValues)) {
        return options;
    } else if (parser.isSet(flags.options)) {
        file = parser.value(flags.options);
    } else {
        const QString beside = platform::OptionsFilePathFor(
            programFolder + QLatin1Char('/') + QLatin1String(platform::DesktopProgramName));
        if (!QFileInfo(beside).isFile())
            return options;
        file = beside;
    }
    const std::optional<OptionSet> read =
        QFileInfo(file).isFile() ? ReadOptionsFile(file, options, platform::CurrentFolder())
                                 : std::nullopt;
    if (!read)
        err << "Cannot read the options file " << file << "\n";
    return read;
}

// The options with the --set values put in: the options file's text with those tags' values
// replaced, read back. Nothing, and a message, for a setting that is not TAG=VALUE of a tag the
// options file has.
std::optional<OptionSet> WithSettings(const OptionSet& options, const QStringList& settings,
                                      QTextStream& err) {
    if (settings.isEmpty())
        return options;
    std::string text = FormatOptionsFile(options);
    for (const QString& setting : settings) {
        const qsizetype equals = setting.indexOf(QLatin1Char('='));
        const std::string tag = setting.left(equals).toStdString();
        const std::string open = "<" + tag + ">";
        const std::string close = "</" + tag + ">";
        const std::size_t start = equals > 0 ? text.find(open) : std::string::npos;
        const std::size_t end =
            start == std::string::npos ? std::string::npos : text.find(close, start + open.size());
        if (end == std::string::npos) {
            err << "Not an option of the options file: --set " << setting
                << " (TAG=VALUE, with a tag such as WINDOW)\n";
            return std::nullopt;
        }
        text.replace(start + open.size(), end - start - open.size(),
                     setting.mid(equals + 1).toStdString());
    }
    OptionSet result = options;
    ApplyOptionsText(text, result, platform::CurrentFolder().toStdString());
    return result;
}

} // namespace

int RunPublishCommand(const QStringList& arguments, QTextStream& out, QTextStream& err,
                      const QString& programFolder) {
    QCommandLineParser parser;
    parser.setApplicationDescription(QString::fromLatin1(Description));
    const Options flags;
    parser.addOptions({flags.movie, flags.page, flags.options, flags.startValues, flags.set,
                       flags.customWidth, flags.customHeight, flags.manualLimit, flags.open,
                       flags.help});
    if (!parser.parse(arguments)) {
        err << parser.errorText() << "\n"
            << "Try --help.\n";
        return PublishExitUsage;
    }
    if (parser.isSet(flags.help)) {
        out << parser.helpText();
        return PublishExitOk;
    }
    if (!parser.positionalArguments().isEmpty()) {
        err << "Unexpected argument " << parser.positionalArguments().constFirst()
            << "\nTry --help.\n";
        return PublishExitUsage;
    }

    const QString pageGiven = parser.value(flags.page);
    if (pageGiven.trimmed().isEmpty()) {
        err << "No page given: --page PAGE names the web page to write.\n";
        return PublishExitUsage;
    }
    const std::string movie = parser.value(flags.movie).toStdString();
    if (const auto problem = CheckMovie(movie)) {
        err << *problem << "\n";
        return PublishExitFailed;
    }

    std::optional<OptionSet> options = StartingOptions(parser, flags, programFolder, err);
    if (!options)
        return PublishExitFailed;
    options = WithSettings(*options, parser.values(flags.set), err);
    if (!options)
        return PublishExitUsage;
    if (parser.isSet(flags.customWidth) || parser.isSet(flags.customHeight)) {
        options->htmlCustomSize = true;
        options->customWidth = parser.value(flags.customWidth).toStdString();
        options->customHeight = parser.value(flags.customHeight).toStdString();
    }
    if (parser.isSet(flags.manualLimit))
        options->manualLimit = parser.value(flags.manualLimit).toStdString();

    // A relative page lies in the current folder, which is then the output folder.
    const QString page =
        QFileInfo(QString::fromStdString(WithHtmlExtension(pageGiven.toStdString())))
            .absoluteFilePath();
    const PublishValues values = DerivePublishValues(*options, movie, page.toStdString());
    const auto failures = WritePublishFolder(*options, values);
    if (!failures.empty()) {
        err << PublishResultText(failures) << "\n";
        return PublishExitFailed;
    }
    out << PublishResultText(failures) << "\n";
    out.flush();
    if (parser.isSet(flags.open))
        platform::OpenWithDesktop(page);
    return PublishExitOk;
}

} // namespace veltrona
