/*
 * Runs viewswitch from the command line. WantsCommandLine looks at the raw arguments to choose
 * between this and the window. RunViewSwitchCommand parses them, surveys the page, prints the
 * survey, makes the HTML5 site and returns the exit code. Normal output goes to out and problems
 * to err, and each return is one of the three exit codes the help text names.
 */
#include "ViewSwitchCommand.h"

#include "Html5Site.h"
#include "SiteSurvey.h"
#include "options/ProgramVersion.h"
#include "platform/Files.h"
#include "platform/ProgramNames.h"

#include <QCommandLineParser>
#include <QDir>
#include <QTextStream>

namespace veltrona::html5 {

namespace {

const char* const Description =
    "Makes a published 360-degree page play in every current browser, phones included: beside\n"
    "PAGE it writes PAGE-html5.html with the WebGL viewer orbview.js, the movie as H.264 MP4\n"
    "(copied, repackaged or converted as needed) and PAGE-select.html, which sends visitors\n"
    "with Flash to the Flash page and everyone else to the HTML5 page. Without --page the\n"
    "window opens. Exits 0 when done, 1 when it failed, 2 for a wrong command line.";

} // namespace

bool WantsCommandLine(const QStringList& arguments) {
    // Skips the program's own name. One of these options anywhere is enough, and any other
    // argument beside it is then left to the parser to refuse.
    for (const QString& a : arguments.mid(1))
        if (a == QLatin1String("--page") || a.startsWith(QLatin1String("--page=")) ||
            a == QLatin1String("-h") || a == QLatin1String("--help") ||
            a == QLatin1String("--version"))
            return true;
    return false;
}

int RunViewSwitchCommand(const QStringList& arguments, QTextStream& out, QTextStream& err) {
    QCommandLineParser parser;
    parser.setApplicationDescription(QString::fromLatin1(Description));
    const QCommandLineOption page(QStringLiteral("page"),
                                  QStringLiteral("The page the publisher wrote (required)."),
                                  QStringLiteral("PAGE"));
    const QCommandLineOption help({QStringLiteral("h"), QStringLiteral("help")},
                                  QStringLiteral("Shows this help."));
    const QCommandLineOption version(
        QStringLiteral("version"),
        QStringLiteral("Shows the program's version (its build) and exits."));
    parser.addOptions({page, help, version});
    // Unknown options and --page without a value fail here as a usage error.
    if (!parser.parse(arguments)) {
        err << parser.errorText() << "\nTry --help.\n";
        return ViewSwitchExitUsage;
    }
    // Help is checked before version and before --page, so it wins when several are given.
    if (parser.isSet(help)) {
        out << parser.helpText();
        return ViewSwitchExitOk;
    }
    if (parser.isSet(version)) {
        out << VersionLine(platform::RedirectUtilityProgramName).c_str();
        return ViewSwitchExitOk;
    }
    if (!parser.positionalArguments().isEmpty()) {
        err << "Unexpected argument " << parser.positionalArguments().constFirst()
            << "\nTry --help.\n";
        return ViewSwitchExitUsage;
    }
    // trimmed makes a page of only spaces count as none.
    if (parser.value(page).trimmed().isEmpty()) {
        err << "No page given: --page PAGE names the page the publisher wrote.\n";
        return ViewSwitchExitUsage;
    }
    const SurveyResult found = SurveySite(parser.value(page));
    if (!found) {
        err << platform::FailureReason(found.failure()) << "\n";
        return ViewSwitchExitFailed;
    }
    out << DescribeSurvey(*found) << "\n";
    // Flushed before MakeHtml5Site, which can take long while a movie is converted, so the survey
    // is seen first.
    out.flush();
    if (const Done made = MakeHtml5Site(*found, {}); !made) {
        err << Html5SiteProblem(made.failure()) << "\n";
        return ViewSwitchExitFailed;
    }
    const QDir folder(found->folder);
    out << "HTML5 page made: " << folder.filePath(found->html5Page) << "\n"
        << "Selector page: " << folder.filePath(found->selectorPage) << "\n";
    return ViewSwitchExitOk;
}

} // namespace veltrona::html5
