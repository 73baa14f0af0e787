/*
 * Turns one veltrona-publish command line into one publish. RunPublishCommand registers the flags
 * held by Options and answers --help and --version. It then checks the page, the two custom-size
 * fields and the movie, and builds the options in a fixed order: the file or start values from
 * StartingOptions, then the --set values from WithSettings, then the custom size, the manual limit
 * and the two addition flag pairs, so each later step overrides the earlier ones. The options,
 * movie and page give the publish values that WritePublishFolder writes, and --open or --serve
 * then hands the written folder to ServePage.
 */
#include "PublishCommand.h"

#include "OptionTagsHelp.h"

#include "disk/OptionsFileIo.h"
#include "disk/PublishFolder.h"
#include "disk/PublishMessages.h"
#include "options/Blanks.h"
#include "options/OptionSet.h"
#include "options/OptionTable.h"
#include "options/ProgramVersion.h"
#include "platform/Interrupt.h"
#include "platform/PathBytes.h"
#include "platform/ProgramNames.h"
#include "platform/ProgramPaths.h"
#include "platform/Shell.h"
#include "publish/EmulatorFiles.h"
#include "publish/PageName.h"
#include "publish/PublishChecks.h"
#include "publish/PublishValues.h"
#include "webserver/LocalWebServer.h"

#include <QCommandLineParser>
#include <QFileInfo>
#include <QTextStream>

namespace veltrona {

namespace {

// Shown at the top of --help through setApplicationDescription; the exit codes it names are the
// ones PublishExit defines.
const char* const Description =
    "Publishes a 360-degree movie (FLV, F4V, or a camera's MP4, M4V or MOV) as a\n"
    "ready-to-upload web folder: into the folder of PAGE it writes the page, the viewer\n"
    "orbview.swf, config.xml, for the AIR targets orbview-app.xml, and a copy of the movie;\n"
    "with the Flash emulator option also the folder ruffle/ and, for an F4V or MP4 movie, an\n"
    "FLV rendition instead of the copy; with the HTML5 option also the HTML5 page,\n"
    "orbview.js, the movie as MP4 and the selector page. It prints\n"
    "\"Publishing succeeded\" and exits 0; otherwise it prints what went wrong on the error\n"
    "output and exits 1 (2 for a wrong command line). Every file is written whole before any\n"
    "is put in place: a publish that fails or is interrupted leaves the folder as it was.";

// Every flag as a member, so that RunPublishCommand registers and later queries the same objects;
// the ones built with a third text take a value, the rest are switches.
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
                       "program's saved options when there are any, else the start values."),
        QStringLiteral("FILE")};
    QCommandLineOption startValues{
        QStringLiteral("start-values"),
        QStringLiteral("Starts from the start values of the desktop program, not from an "
                       "options file.")};
    // Read with parser.values, so each occurrence is kept in the order given and applied in that
    // order.
    QCommandLineOption set{
        QStringLiteral("set"),
        QStringLiteral("Sets one option as the options file stores it, by its tag, e.g. "
                       "--set WINDOW=9 --set HTMLTITLE=\"My tour\" (list positions count from 1). "
                       "Repeatable; applied after the options file is read, the options then read "
                       "as the desktop program reads its file."),
        QStringLiteral("TAG=VALUE")};
    QCommandLineOption customWidth{
        QStringLiteral("custom-width"),
        QStringLiteral("Turns \"Html custom size\" on with this width field: digits only, as in "
                       "the desktop program, blanks around them left out (a missing "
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
    QCommandLineOption emulator{
        QStringLiteral("emulator"),
        QStringLiteral("Includes the Flash emulator in the page (as the Option menu's item does), "
                       "so that it plays in browsers without Flash.")};
    QCommandLineOption noEmulator{
        QStringLiteral("no-emulator"),
        QStringLiteral("Leaves the Flash emulator out, even when the options file has it on.")};
    QCommandLineOption html5{
        QStringLiteral("html5"),
        QStringLiteral("Also makes the HTML5 page (as the Option menu's item does): the HTML5 "
                       "page, its viewer orbview.js, the movie as MP4 and the selector page, "
                       "written with the other files, all or none; --open then opens the "
                       "selector page.")};
    QCommandLineOption noHtml5{
        QStringLiteral("no-html5"),
        QStringLiteral("Leaves the HTML5 page out, even when the options file has it on.")};
    QCommandLineOption open{
        QStringLiteral("open"),
        QStringLiteral("Afterwards serves the folder on this computer (http://127.0.0.1:PORT/, "
                       "seen by no other computer), opens the page there in the default browser "
                       "and keeps serving until Ctrl+C.")};
    QCommandLineOption serve{
        QStringLiteral("serve"),
        QStringLiteral("Like --open, but starts no browser: open the printed address yourself.")};
    // Both -h and --help reach the same option.
    QCommandLineOption help{{QStringLiteral("h"), QStringLiteral("help")},
                            QStringLiteral("Shows this help.")};
    QCommandLineOption version{
        QStringLiteral("version"),
        QStringLiteral("Shows the program's version (its build) and exits.")};
};

// The options the publish starts from: the given file, else the desktop program's saved options
// (beside it, or in the user's configuration folder when it is installed where it cannot write)
// when there are any, else the start values. Nothing, with the reason said, when the file is
// there but cannot be read as an options file: a batch job must not publish other options than
// the ones it was given.
std::optional<OptionSet> StartingOptions(const QCommandLineParser& parser, const Options& flags,
                                         const QString& programFolder, QTextStream& err) {
    // Both folders start at the current folder as path bytes; this set is returned as it is for
    // --start-values and is otherwise the base handed to ReadOptionsFile.
    OptionSet options = StartOptions(platform::PathByteString(platform::CurrentFolder()));
    if (parser.isSet(flags.startValues))
        return options;
    const bool given = parser.isSet(flags.options);
    const QString file =
        given ? parser.value(flags.options)
              : platform::OptionsLocationOfProgram(programFolder + QLatin1Char('/') +
                                                   QLatin1String(platform::DesktopProgramName))
                    .readPath;
    // Without --options the path is the readPath of the desktop program's options location, worked
    // out for that program beside programFolder.
    const Outcome<std::optional<OptionSet>> read =
        ReadOptionsFile(file, options, platform::CurrentFolder());
    // Three outcomes: a read error gives a message and nothing; no file gives a message and
    // nothing when --options named it, but the start values when it was only the default location.
    if (read && *read)
        return *read;
    if (!read)
        err << "Cannot read the options file " << file << ": "
            << platform::FailureReason(read.failure()) << "\n";
    else if (given)
        err << "Cannot read the options file " << file << ": it does not exist\n";
    else
        return options;
    return std::nullopt;
}

// The options with the --set values put in, each read as the options file's line of its tag
// would be. Nothing, and a message, for a setting that is not TAG=VALUE of a tag the options
// file has.
std::optional<OptionSet> WithSettings(const OptionSet& options, const QStringList& settings,
                                      QTextStream& err) {
    OptionSet result = options;
    const std::string currentFolder = platform::CurrentFolder().toStdString();
    for (const QString& setting : settings) {
        // indexOf gives -1 when there is no '='; then equals > 0 fails, no row is looked up and
        // the setting is refused, as is one starting with '=' such as "=5".
        const qsizetype equals = setting.indexOf(QLatin1Char('='));
        const QString value = setting.mid(equals + 1);
        // The value must fit one line of the options file, so a line break is refused before the
        // tag is even looked up.
        if (value.contains(QLatin1Char('\r')) || value.contains(QLatin1Char('\n'))) {
            err << "--set " << setting.left(equals) << ": a value is one line\n";
            return std::nullopt;
        }
        const OptionRow* row =
            equals > 0 ? OptionRowOfTag(setting.left(equals).toStdString()) : nullptr;
        if (!row) {
            err << "Not an option of the options file: --set " << setting
                << " (TAG=VALUE, with a tag such as WINDOW)\n";
            return std::nullopt;
        }
        // Values are applied in order into the same copy, so "--set WINDOW=3 --set WINDOW=9"
        // leaves the value that 9 reads as.
        ApplyOptionFileValue(*row, value.toStdString(), result, currentFolder);
    }
    return result;
}

// Serves the page's folder on the loopback address until Ctrl+C, opening the page in the
// browser when asked. The emulator refuses pages opened as files, so the page is shown as a
// visitor of a web site would see it.
// shownName, a page beside it, is the one printed and opened.
int ServePage(const QString& page, const QString& shownName, bool openBrowser, QTextStream& out,
              QTextStream& err) {
    const QFileInfo info(page);
    // The whole folder of the page is served, with the page's own name as the start page, so the
    // files written beside it can all be reached.
    auto started = webserver::LocalWebServer::Start(info.absolutePath(), info.fileName());
    if (!started) {
        err << "Cannot serve the page: " << platform::FailureReason(started.failure()) << "\n";
        // A server that cannot start makes the run fail with exit code 1, after the publish itself
        // has already succeeded.
        return PublishExitFailed;
    }
    const std::unique_ptr<webserver::LocalWebServer> server = std::move(started).value();
    const QString url = server->urlOf(shownName).toString(QUrl::FullyEncoded);
    out << "Serving " << url << " (press Ctrl+C to stop)\n";
    // Flushed so that the address is on the terminal before the browser starts and before
    // RunUntilInterrupted blocks.
    out.flush();
    if (openBrowser)
        platform::OpenWithDesktop(url);
    // Returns only once the run is interrupted, after which the exit is a success.
    platform::RunUntilInterrupted();
    return PublishExitOk;
}

} // namespace

int RunPublishCommand(const QStringList& arguments, QTextStream& out, QTextStream& err,
                      const QString& programFolder) {
    QCommandLineParser parser;
    parser.setApplicationDescription(QString::fromLatin1(Description));
    const Options flags;
    parser.addOptions({flags.movie, flags.page, flags.options, flags.startValues, flags.set,
                       flags.customWidth, flags.customHeight, flags.manualLimit, flags.emulator,
                       flags.noEmulator, flags.html5, flags.noHtml5, flags.open, flags.serve,
                       flags.help, flags.version});
    // Unknown flags or a missing flag value end the run with exit code 2 before anything else is
    // looked at.
    if (!parser.parse(arguments)) {
        err << parser.errorText() << "\n"
            << "Try --help.\n";
        return PublishExitUsage;
    }
    // Help and version are answered before every check, so they work without --movie or --page;
    // help wins when both are given.
    if (parser.isSet(flags.help)) {
        out << parser.helpText() << OptionTagsHelp();
        return PublishExitOk;
    }
    if (parser.isSet(flags.version)) {
        out << VersionLine(platform::PublishProgramName).c_str();
        return PublishExitOk;
    }
    // Every value must come through a flag; the first stray word is named in the message.
    if (!parser.positionalArguments().isEmpty()) {
        err << "Unexpected argument " << parser.positionalArguments().constFirst()
            << "\nTry --help.\n";
        return PublishExitUsage;
    }

    const QString pageGiven = parser.value(flags.page);
    // A page of only blanks counts as no page.
    if (pageGiven.trimmed().isEmpty()) {
        err << "No page given: --page PAGE names the web page to write.\n";
        return PublishExitUsage;
    }
    // The same texts as the desktop program's fields take: digits only, and not too many. Blanks
    // around them are left out, as publishing reads the fields.
    for (const QCommandLineOption* field : {&flags.customWidth, &flags.customHeight}) {
        const QString text = parser.value(*field);
        if (!IsCustomSizeText(TrimBlanks(text.toStdString()))) {
            err << "--" << field->names().constFirst() << " takes a number of pixels: up to "
                << CustomSizeDigits << " digits 0-9 and nothing else, not \"" << text << "\".\n";
            return PublishExitUsage;
        }
    }
    // File names are bytes and reach the files as given, valid UTF-8 or not.
    const std::string movie = platform::PathByteString(parser.value(flags.movie));
    // The movie is checked before any options are read, so a bad movie fails with exit code 1 even
    // when the options file is also bad.
    if (const Done checked = CheckMovie(movie); !checked) {
        err << platform::FailureReason(checked.failure()) << "\n";
        return PublishExitFailed;
    }

    // An unreadable options file is a failed publish (1), while a bad --set is a wrong command
    // line (2).
    std::optional<OptionSet> options = StartingOptions(parser, flags, programFolder, err);
    if (!options)
        return PublishExitFailed;
    options = WithSettings(*options, parser.values(flags.set), err);
    if (!options)
        return PublishExitUsage;
    // Either flag alone turns the custom size on; the other field then becomes empty text rather
    // than keeping the value from the options.
    if (parser.isSet(flags.customWidth) || parser.isSet(flags.customHeight)) {
        options->htmlCustomSize = true;
        options->customWidth = TrimBlanks(parser.value(flags.customWidth).toStdString());
        options->customHeight = TrimBlanks(parser.value(flags.customHeight).toStdString());
    }
    // Stored as given, without trimming; the options decide later how an out-of-range text is
    // read.
    if (parser.isSet(flags.manualLimit))
        options->manualLimit = parser.value(flags.manualLimit).toStdString();
    // Each addition's pair of flags: on, off, or as the options say.
    const struct {
        const QCommandLineOption& on;
        const QCommandLineOption& off;
        // A pointer to the bool member of OptionSet, so that one loop handles both additions.
        bool OptionSet::*option;
    } additions[] = {{flags.emulator, flags.noEmulator, &OptionSet::includeEmulator},
                     {flags.html5, flags.noHtml5, &OptionSet::includeHtml5}};
    for (const auto& [on, off, option] : additions) {
        // Giving both flags of a pair is a usage error; giving one forces the option; giving
        // neither keeps what the options file or --set left.
        if (parser.isSet(on) && parser.isSet(off)) {
            err << "--" << on.names().constFirst() << " and --" << off.names().constFirst()
                << " contradict each other.\nTry --help.\n";
            return PublishExitUsage;
        }
        if (parser.isSet(on))
            (*options).*option = true;
        if (parser.isSet(off))
            (*options).*option = false;
    }

    // A relative page lies in the current folder, which is then the output folder.
    std::string page = WithHtmlExtension(platform::PathByteString(pageGiven));
    // A page such as "tour" given in /srv/site becomes "/srv/site/tour.html", so the output folder
    // is always an absolute path.
    if (!page.starts_with('/'))
        page = platform::PathByteString(platform::CurrentFolder()) + "/" + page;
    const PublishValues values = DerivePublishValues(*options, movie, page);
    // The emulator's files are taken from the "ruffle" folder beside programFolder, the same place
    // the desktop program keeps them.
    const PublishResult result = WritePublishFolder(
        *options, values, {}, programFolder + QLatin1Char('/') + QLatin1String(EmulatorFolderName));
    // On failure the result text goes to err and nothing is served.
    if (!result.succeeded()) {
        err << PublishResultText(result) << "\n";
        return PublishExitFailed;
    }
    if (const QString warnings = PublishWarningsText(result); !warnings.isEmpty()) {
        // Warnings go to err and are flushed before the success text is written to out.
        err << warnings << "\n";
        err.flush();
    }
    out << PublishResultText(result) << "\n";
    out.flush();
    // PageToShow can name a different page beside the written one, so the folder is served from
    // the written page while the printed and opened address uses that page.
    if (parser.isSet(flags.open) || parser.isSet(flags.serve))
        return ServePage(platform::PathText(page), PageToShow(values), parser.isSet(flags.open),
                         out, err);
    return PublishExitOk;
}

} // namespace veltrona
