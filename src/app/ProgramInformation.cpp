/*
 * Answers the help and version flags without starting the window. AsksForInformation only scans
 * the arguments for the flags. AnswerInformation parses them with Qt's command line parser, then
 * prints the version line or the help text to the given streams.
 */
#include "ProgramInformation.h"

#include "options/ProgramVersion.h"
#include "platform/ProgramNames.h"

#include <QCommandLineParser>
#include <QTextStream>

namespace veltrona {

namespace {

const char* const Description =
    "Veltrona Flash Internet Publisher: load a spherical or cylindrical 360-degree movie (FLV\n"
    "or F4V), watch it in the preview, choose how it is shown and publish it: into the folder\n"
    "of the web page you name, the program writes the page, the 360-degree viewer orbview.swf,\n"
    "config.xml and a copy of the movie, ready to upload. Your options are kept between runs.";

struct Flags {
    QCommandLineOption help{{QStringLiteral("h"), QStringLiteral("help")},
                            QStringLiteral("Shows this help.")};
    QCommandLineOption version{QStringLiteral("version"),
                               QStringLiteral("Shows the program's version.")};
};

} // namespace

bool AsksForInformation(const QStringList& arguments) {
    // mid(1) skips the program name; a matching flag counts wherever it stands, so "movie.flv
    // --help" also asks.
    for (const QString& a : arguments.mid(1))
        if (a == QLatin1String("-h") || a == QLatin1String("--help") ||
            a == QLatin1String("--version"))
            return true;
    return false;
}

int AnswerInformation(const QStringList& arguments, QTextStream& out, QTextStream& err) {
    QCommandLineParser parser;
    parser.setApplicationDescription(QString::fromLatin1(Description));
    const Flags flags;
    parser.addOptions({flags.help, flags.version});
    parser.addPositionalArgument(
        QStringLiteral("MOVIE"),
        QStringLiteral("A movie (FLV or F4V) to load at start, as a file manager's \"Open "
                       "With\" hands it over."),
        QStringLiteral("[MOVIE]"));
    // An unknown option makes parse fail; its error text goes to err and the exit status is 2.
    if (!parser.parse(arguments)) {
        err << parser.errorText() << "\nTry --help.\n";
        return 2;
    }
    // When both flags are given, the version wins.
    if (parser.isSet(flags.version))
        out << VersionLine(platform::DesktopProgramName).c_str();
    else
        out << parser.helpText();
    return 0;
}

} // namespace veltrona
