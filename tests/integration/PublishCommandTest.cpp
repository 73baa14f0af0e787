/*
 * Tests for the publishing command, run both in this process through RunPublishCommand and as
 * built programs started with QProcess. Each fixture test gets a fresh scratch folder holding a
 * small FLV, an empty site folder and a program folder that stands for the folder of the installed
 * program. The tests check the files written into the site, the exit codes (0 on success, 1 for
 * input that cannot be published, 2 for bad usage) and the exact text on output and error. Opening
 * the page is captured through a shell recorder that raises SIGINT to end the serving. Some cases
 * need ffmpeg and skip when it is missing.
 */
#include "../gui/MovieFixtures.h"
#include "MissingTool.h"
#include "ScratchFolder.h"
#include "SmallestMovie.h"

#include "cli/PublishCommand.h"
#include "options/ProgramVersion.h"
#include "platform/Resources.h"
#include "platform/Shell.h"

#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QTextStream>
#include <QTimer>
#include <csignal>
#include <gtest/gtest.h>

using namespace veltrona;
using namespace veltrona::test;

namespace {

// exit starts at -1, so a run that never set it cannot be taken for success (0) or a known
// failure.
struct CommandRun {
    int exit = -1;
    QString out;
    QString err;
};

// Runs the publisher in this process; programFolder stands for the folder of the program.
CommandRun Publish(const QStringList& arguments, const QString& programFolder) {
    // The argument list gets the program name in front as argv[0], as a shell would pass it. The
    // QTextStreams write into run.out and run.err, so the output can be compared as plain strings.
    CommandRun run;
    QTextStream out(&run.out);
    QTextStream err(&run.err);
    run.exit =
        RunPublishCommand(QStringList{"veltrona-publish"} + arguments, out, err, programFolder);
    // The streams buffer their text, so they must be flushed before run is returned or out and err
    // may be incomplete.
    out.flush();
    err.flush();
    return run;
}

QByteArray Viewer(const char* name) {
    // A missing resource becomes an empty array, so a comparison with the viewer copied into the
    // site simply fails instead of throwing.
    return platform::ResourceBytes("rcdata", name).value_or(QByteArray());
}

class PublishCommand : public ::testing::Test {
protected:
    // scratch must be declared first: the members below are initialised in declaration order and
    // call it.
    ScratchFolder scratch;
    QString movie = scratch.write("tour.flv", SmallestFlv(10000));
    QString site = scratch.make("site");
    QString program = scratch.make("program"); // no options file beside the program
};

} // namespace

TEST_F(PublishCommand, PublishesWithAnOptionsFile) {
    const QString options = scratch.write(
        "opts.ini",
        "<WINDOW>4</WINDOW>\r\n<FLASHPLAYER>3</FLASHPLAYER>\r\n<HTMLTITLE>Tour</HTMLTITLE>\r\n");
    const CommandRun run =
        Publish({"--movie", movie, "--page", site + "/index", "--options", options}, program);

    EXPECT_EQ(run.exit, 0) << run.err.toStdString();
    EXPECT_EQ(run.out, "Publishing succeeded\n");
    EXPECT_TRUE(run.err.isEmpty());
    // Entries lists names in sorted order. These options also produce orbview-app.xml, which the
    // default run in RelativePageLandsInTheCurrentFolder does not write.
    EXPECT_EQ(Entries(site), (QStringList{"config.xml", "index.html", "orbview-app.xml",
                                          "orbview.swf", "tour.flv"}));
    // The viewer resource is chosen by the options. In these tests, target 3 with size 4 gives
    // "viewer304".
    EXPECT_EQ(Read(site + "/orbview.swf"), Viewer("viewer304"));
    EXPECT_EQ(Read(site + "/tour.flv"), Read(movie));
    EXPECT_TRUE(Read(site + "/index.html").contains("<title>Tour</title>"));
    EXPECT_TRUE(Read(site + "/orbview-app.xml").contains("application/3.2"));
}

TEST_F(PublishCommand, DefaultOptionsComeFromTheDesktopProgramsFile) {
    // Start values: target 1, size 4.
    ASSERT_EQ(Publish({"--movie", movie, "--page", site + "/a.html"}, program).exit, 0);
    EXPECT_EQ(Read(site + "/orbview.swf"), Viewer("viewer104"));

    // An options file beside the program now supplies the defaults, and the next publish picks
    // viewer101 from it.
    scratch.write("program/veltrona-publisher.ini",
                  "<WINDOW>1</WINDOW><FLASHPLAYER>1</FLASHPLAYER>");
    ASSERT_EQ(Publish({"--movie", movie, "--page", site + "/a.html"}, program).exit, 0);
    EXPECT_EQ(Read(site + "/orbview.swf"), Viewer("viewer101"));

    // --start-values passes the file over; --set puts single options in, by their tags.
    ASSERT_EQ(
        Publish({"--movie", movie, "--page", site + "/a.html", "--start-values"}, program).exit, 0);
    EXPECT_EQ(Read(site + "/orbview.swf"), Viewer("viewer104"));
    const CommandRun set =
        Publish({"--movie", movie, "--page", site + "/a.html", "--set", "FLASHPLAYER=3", "--set",
                 "WINDOW=4", "--set", "HTMLTITLE= My tour "},
                program);
    ASSERT_EQ(set.exit, 0) << set.err.toStdString();
    EXPECT_EQ(Read(site + "/orbview.swf"), Viewer("viewer304"));
    EXPECT_TRUE(Read(site + "/a.html").contains("<title>My tour</title>"));
}

TEST_F(PublishCommand, PageNameRuleAndFieldFlags) {
    const struct {
        QStringList flags;
        QString page, written, inPage, inConfig;
    } cases[] = {
        // Every case states the page size and the vertical limit it gives: the start values
        // give 480x360 and 90 degrees.
        {{}, "page", "page.html", "width=480 height=360", "<tilt>90</tilt>"},
        {{}, "page.HTML", "page.HTML", "width=480 height=360", "<tilt>90</tilt>"},
        {{}, "page.htm", "page.htm.html", "width=480 height=360", "<tilt>90</tilt>"},
        {{"--custom-width", "800", "--custom-height", "450"},
         "c",
         "c.html",
         "width=800 height=450",
         "<tilt>90</tilt>"},
        // Blanks around the digits are left out, as publishing reads the fields.
        {{"--custom-width", " 640 ", "--custom-height", "480  "},
         "b",
         "b.html",
         "width=640 height=480",
         "<tilt>90</tilt>"},
        // An empty height field: the window size stays.
        {{"--custom-width", "800"}, "d", "d.html", "width=480 height=360", "<tilt>90</tilt>"},
        {{"--manual-limit", "75"}, "m", "m.html", "width=480 height=360", "<tilt>75</tilt>"},
        {{"--manual-limit", "25"}, "n", "n.html", "width=480 height=360", "<tilt>90</tilt>"},
    };
    for (const auto& c : cases) {
        const CommandRun run = Publish(
            QStringList{"--movie", movie, "--page", site + "/" + c.page} + c.flags, program);
        EXPECT_EQ(run.exit, 0) << c.page.toStdString() << run.err.toStdString();
        const QByteArray page = Read(site + "/" + c.written);
        EXPECT_TRUE(page.startsWith("<html>")) << c.written.toStdString();
        EXPECT_TRUE(page.contains(c.inPage.toUtf8())) << c.written.toStdString();
        EXPECT_TRUE(Read(site + "/config.xml").contains(c.inConfig.toUtf8()))
            << c.written.toStdString();
    }
}

TEST_F(PublishCommand, RelativePageLandsInTheCurrentFolder) {
    // The current folder is restored before any EXPECT. An early return from a failed check would
    // otherwise leave every later test running in site.
    const QString before = QDir::currentPath();
    QDir::setCurrent(site);
    const CommandRun run = Publish({"--movie", movie, "--page", "index"}, program);
    QDir::setCurrent(before);
    EXPECT_EQ(run.exit, 0);
    // With a relative page the files land in the current folder, and with the start values no
    // orbview-app.xml is written.
    EXPECT_EQ(Entries(site), (QStringList{"config.xml", "index.html", "orbview.swf", "tour.flv"}));
}

TEST_F(PublishCommand, BadInputWritesNothing) {
    const struct {
        QStringList arguments;
        int exit;
        QString message;
    } cases[] = {
        {{"--page", site + "/p"}, 1, "FLV file not selected"},
        {{"--movie", "  ", "--page", site + "/p"}, 1, "FLV file not selected"},
        {{"--movie", scratch.path("none.flv"), "--page", site + "/p"}, 1, "FLV file not found"},
        {{"--movie", movie}, 2, "--page"},
        {{"--movie", movie, "--page", site + "/p", "--options", scratch.path("none.ini")},
         1,
         "none.ini"},
        {{"--movie", movie, "--page", site + "/p", "--bogus"}, 2, "bogus"},
        {{"--movie", movie, "--page", site + "/p", "extra"}, 2, "extra"},
        {{"--movie", movie, "--page", site + "/p", "--set", "NOSUCH=1"}, 2, "NOSUCH"},
        {{"--movie", movie, "--page", site + "/p", "--set", "WINDOW"}, 2, "WINDOW"},
        {{"--movie", movie, "--page", site + "/p", "--set", "=4"}, 2, "=4"},
        {{"--movie", movie, "--page", site + "/p", "--custom-width", "6 40"}, 2, "\"6 40\""},
        {{"--movie", movie, "--page", site + "/p", "--custom-width", "\t640"}, 2, "\"\t640\""},
        {{"--movie", movie, "--page", site + "/p", "--custom-height", " -480"}, 2, "\" -480\""},
        {{"--movie", movie, "--page", site + "/none/p"}, 1, "none: this folder does not exist"},
    };
    for (const auto& c : cases) {
        const CommandRun run = Publish(c.arguments, program);
        EXPECT_EQ(run.exit, c.exit) << c.message.toStdString();
        EXPECT_TRUE(run.err.contains(c.message)) << run.err.toStdString();
        EXPECT_TRUE(run.out.isEmpty());
    }
    // The check runs after all the cases, so a single file written by any one of them makes the
    // test fail.
    EXPECT_TRUE(Entries(site).isEmpty());
}

TEST_F(PublishCommand, OpensThePageOnlyAfterSuccess) {
    // --open serves the folder until Ctrl+C: the browser's start is answered with one.
    QStringList opened;
    // The recorder stands in for starting the browser. It records the URL and, on the next
    // event-loop turn, raises SIGINT, which ends the serving as Ctrl+C would.
    platform::SetShellRecorder([&](const platform::ShellCall& call) {
        opened << call.program;
        QTimer::singleShot(0, [] { std::raise(SIGINT); });
        return true;
    });
    const CommandRun ok = Publish({"--movie", movie, "--page", site + "/index", "--open"}, program);
    CommandRun failed;
    {
        // The folder is unwritable only inside this block, so the second publish fails while the
        // fixture can still clean up afterwards.
        const UnwritableFolder locked(site);
        failed = Publish({"--movie", movie, "--page", site + "/index", "--open"}, program);
    }
    // The recorder is cleared before any assertion, so a failure here does not leave later tests
    // with a recorder installed.
    platform::SetShellRecorder({});

    EXPECT_EQ(ok.exit, 0);
    // Exactly one browser start is expected: the failed publish must not open anything.
    ASSERT_EQ(opened.size(), 1);
    EXPECT_TRUE(QRegularExpression("^http://127\\.0\\.0\\.1:[0-9]+/index\\.html$")
                    .match(opened[0])
                    .hasMatch())
        << opened[0].toStdString();
    EXPECT_TRUE(ok.out.endsWith("Serving " + opened[0] + " (press Ctrl+C to stop)\n"));
    EXPECT_EQ(failed.exit, 1);
    EXPECT_TRUE(failed.out.isEmpty());
    EXPECT_TRUE(failed.err.startsWith("Publishing failed"));
    // The error message names the first file that could not be written, the viewer in the locked
    // folder.
    EXPECT_TRUE(failed.err.contains(site + "/orbview.swf"));
}

// The emulator option from the options file, overridden either way by the flags: on, the folder
// gets ruffle/ from beside the program and the page its one extra line; off, the folder is as
// it always was.
TEST_F(PublishCommand, EmulatorFlags) {
    scratch.make("program/ruffle");
    scratch.write("program/ruffle/ruffle.js", "js");
    scratch.write("program/ruffle/core.wasm", "wasm");
    const QString on = scratch.write("on.ini", "<WINDOW>4</WINDOW>\r\n<EMULATOR>1</EMULATOR>\r\n");
    const QString off = scratch.write("off.ini", "<WINDOW>4</WINDOW>\r\n");
    const QStringList plain = {"config.xml", "index.html", "orbview.swf", "tour.flv"};
    const struct {
        QString options;
        QStringList flags;
        bool included;
    } cases[] = {{on, {}, true},
                 {on, {"--no-emulator"}, false},
                 {off, {"--emulator"}, true},
                 {off, {}, false},
                 // The file leaves the emulator's line out while it is off; --set still takes it.
                 {off, {"--set", "EMULATOR=1"}, true},
                 {on, {"--set", "EMULATOR=0"}, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.flags.join(' ').toStdString());
        // &c - cases is the index of the case, so each case publishes into its own folder out0,
        // out1 and so on, and the results cannot mix.
        const QString out = scratch.make(QStringLiteral("out%1").arg(&c - cases));
        QStringList args = {"--movie", movie, "--page", out + "/index", "--options", c.options};
        args << c.flags;
        ASSERT_EQ(Publish(args, program).exit, 0);
        const QStringList withEmulator = {"config.xml", "index.html", "orbview.swf", "ruffle",
                                          "tour.flv"};
        EXPECT_EQ(Entries(out), c.included ? withEmulator : plain);
        EXPECT_EQ(Read(out + "/index.html").contains("<script src=\"ruffle/ruffle.js\"></script>"),
                  c.included);
        if (c.included) {
            // The emulator's files are copied from the ruffle folder beside the program, and only
            // the two files set up above are expected.
            EXPECT_EQ(Entries(out + "/ruffle"), (QStringList{"core.wasm", "ruffle.js"}));
        }
    }
    const CommandRun both = Publish(
        {"--movie", movie, "--page", site + "/index", "--emulator", "--no-emulator"}, program);
    // Both emulator flags at once is a usage error (exit 2), and it is found before anything is
    // written.
    EXPECT_EQ(both.exit, 2);
    EXPECT_TRUE(Entries(site).isEmpty());
}

// The HTML5 option from the options file, overridden either way by the flags: on, the HTML5 files
// join the folder and --open shows the selector page; off, the folder is as it always was.
TEST_F(PublishCommand, Html5Flags) {
    QString reason;
    const QString camera =
        fixtures::MakeMovie(fixtures::Movie::H264F4v, scratch.path(), "cam.f4v", &reason);
    // Without a movie maker the test is skipped, unless it runs on CI, where the macro's name
    // implies a missing tool is treated as a failure.
    if (camera.isEmpty())
        GTEST_SKIP_UNLESS_CI(reason.toStdString());
    const QString on = scratch.write("on.ini", "<WINDOW>4</WINDOW>\r\n<HTML5>1</HTML5>\r\n");
    const QString off = scratch.write("off.ini", "<WINDOW>4</WINDOW>\r\n");
    const QStringList plain = {"cam.f4v", "config.xml", "index.html", "orbview.swf"};
    // With HTML5 on, an MP4 copy of the F4V is written together with the HTML5 and selector pages
    // and the JavaScript viewer.
    const QStringList withHtml5 = {"cam.f4v",          "cam.mp4",           "config.xml",
                                   "index-html5.html", "index-select.html", "index.html",
                                   "orbview.js",       "orbview.swf"};
    const struct {
        QString options;
        QStringList flags;
        bool included;
    } cases[] = {{on, {}, true},
                 {on, {"--no-html5"}, false},
                 {off, {"--html5"}, true},
                 {off, {}, false},
                 {off, {"--set", "HTML5=1"}, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.flags.join(' ').toStdString());
        const QString out = scratch.make(QStringLiteral("out%1").arg(&c - cases));
        QStringList args = {"--movie", camera, "--page", out + "/index", "--options", c.options};
        args << c.flags;
        const CommandRun run = Publish(args, program);
        ASSERT_EQ(run.exit, 0) << run.err.toStdString();
        EXPECT_EQ(Entries(out), c.included ? withHtml5 : plain);
    }

    // An MP4 that plays as it is (its index first): the HTML5 page plays the Flash page's own
    // copy, and no second MP4 is written.
    const QString ready = scratch.path("ready.mp4");
    // "+faststart" moves the MP4 index to the front without re-encoding. That gives a movie that
    // plays as it is, so the publish below can use it directly.
    ASSERT_EQ(QProcess::execute("ffmpeg", {"-loglevel", "error", "-y", "-i", camera, "-c", "copy",
                                           "-movflags", "+faststart", ready}),
              0);
    const QString readyOut = scratch.make("ready");
    ASSERT_EQ(Publish({"--movie", ready, "--page", readyOut + "/index", "--html5"}, program).exit,
              0);
    EXPECT_EQ(Entries(readyOut),
              (QStringList{"config.xml", "index-html5.html", "index-select.html", "index.html",
                           "orbview.js", "orbview.swf", "ready.mp4"}));
    // The copy in the site must be byte-for-byte the source, which shows no second MP4 was made.
    EXPECT_EQ(Read(readyOut + "/ready.mp4"), Read(ready));
    EXPECT_TRUE(Read(readyOut + "/index-html5.html").contains("data-movie=\"ready.mp4\""));

    QStringList opened;
    platform::SetShellRecorder([&](const platform::ShellCall& call) {
        opened << call.program;
        QTimer::singleShot(0, [] { std::raise(SIGINT); });
        return true;
    });
    const CommandRun shown =
        Publish({"--movie", camera, "--page", site + "/index", "--html5", "--open"}, program);
    platform::SetShellRecorder({});
    EXPECT_EQ(shown.exit, 0) << shown.err.toStdString();
    ASSERT_EQ(opened.size(), 1);
    // With HTML5 on, the page opened is the selector page, not index.html.
    EXPECT_TRUE(QRegularExpression("^http://127\\.0\\.0\\.1:[0-9]+/index-select\\.html$")
                    .match(opened[0])
                    .hasMatch())
        << opened[0].toStdString();

    const QString empty = scratch.make("contradiction");
    EXPECT_EQ(
        Publish({"--movie", camera, "--page", empty + "/index", "--html5", "--no-html5"}, program)
            .exit,
        2);
    // The contradictory HTML5 flags are refused with exit 2 before the fresh folder gets any file.
    EXPECT_TRUE(Entries(empty).isEmpty());
}

// The installed program itself, as a batch job would run it.
TEST(PublishProgram, HelpAndErrorsFromTheCommandLine) {
    QProcess help;
    // VELTRONA_PUBLISH_PROGRAM is the built program's path, pasted in at compile time. A 30-second
    // wait bounds each run.
    help.start(VELTRONA_PUBLISH_PROGRAM, {"--help"});
    ASSERT_TRUE(help.waitForFinished(30000));
    EXPECT_EQ(help.exitCode(), 0);
    const QString text = QString::fromUtf8(help.readAllStandardOutput());
    for (const char* flag :
         {"--movie", "--page", "--options", "--custom-width", "--custom-height", "--manual-limit",
          "--emulator", "--no-emulator", "--html5", "--no-html5", "--open", "--serve", "--help"})
        EXPECT_TRUE(text.contains(flag)) << flag;

    ScratchFolder scratch;
    QProcess missing;
    missing.start(VELTRONA_PUBLISH_PROGRAM,
                  {"--movie", scratch.path("none.flv"), "--page", scratch.path("p")});
    ASSERT_TRUE(missing.waitForFinished(30000));
    EXPECT_EQ(missing.exitCode(), 1);
    // The error output must be exactly this one line, with nothing added, since batch jobs may
    // match it.
    EXPECT_EQ(missing.readAllStandardError(), "FLV file not found\n");
    EXPECT_TRUE(missing.readAllStandardOutput().isEmpty());
    EXPECT_TRUE(Entries(scratch.path()).isEmpty());
}

// Each program of the folder tells its version and exits 0, and its help names --version.
TEST(PublishProgram, EveryProgramTellsItsVersion) {
    const struct {
        const char* program;
        const char* name;
    } programs[] = {{VELTRONA_PUBLISH_PROGRAM, "veltrona-publish"},
                    {VELTRONA_VIEWSWITCH_PROGRAM, "viewswitch"},
                    {VELTRONA_DESKTOP_PROGRAM, "veltrona-publisher"}};
    for (const auto& p : programs) {
        SCOPED_TRACE(p.name);
        QProcess version;
        version.start(p.program, {"--version"});
        ASSERT_TRUE(version.waitForFinished(30000));
        EXPECT_EQ(version.exitCode(), 0);
        // Output must be exactly the program name, a space, ProgramBuild and a newline.
        EXPECT_EQ(version.readAllStandardOutput(), QByteArray(p.name) + " " + ProgramBuild + "\n");
        QProcess help;
        help.start(p.program, {"--help"});
        ASSERT_TRUE(help.waitForFinished(30000));
        EXPECT_EQ(help.exitCode(), 0);
        EXPECT_TRUE(help.readAllStandardOutput().contains("--version"));
    }
}

// A copy of the program without the media module beside it: a publish of an F4V with the
// emulator, which needs the module's FLV rendition, fails and names the missing module; nothing
// is written.
TEST(PublishProgram, EmulatorPublishWithoutTheMediaModuleFails) {
    ScratchFolder scratch;
    const QString program = scratch.make("program") + "/veltrona-publish";
    // The program is copied into a folder of its own, so that nothing else sits beside it apart
    // from the ruffle folder made next.
    ASSERT_TRUE(QFile::copy(VELTRONA_PUBLISH_PROGRAM, program));
    scratch.make("program/ruffle");
    scratch.write("program/ruffle/ruffle.js", "js");
    const QByteArray f4vHead("\0\0\0\x18" /* the box size, then its type */ "ftypf4v ", 12);
    const QByteArray index("\0\0\0\x08moov", 8); // the movie's index, empty
    // The file is built by hand: the F4V head, padding and an empty index, then filler bytes for
    // the movie data.
    const QString movie =
        scratch.write("tour.f4v", f4vHead + QByteArray(12, '\0') + index + QByteArray(10000, 't'));
    const QString site = scratch.make("site");
    QProcess run;
    run.start(program, {"--movie", movie, "--page", site + "/index", "--emulator"});
    ASSERT_TRUE(run.waitForFinished(30000));
    EXPECT_EQ(run.exitCode(), 1);
    const QString err = QString::fromUtf8(run.readAllStandardError());
    EXPECT_TRUE(err.startsWith("Publishing failed")) << err.toStdString();
    EXPECT_TRUE(err.contains("media module")) << err.toStdString();
    // The failed publish must leave the site empty, so the failure happens before any file is
    // written.
    EXPECT_TRUE(Entries(site).isEmpty());
}

// The common F4V is repackaged by the program itself: with the emulator, a copy of the program
// without the media module publishes it, its FLV rendition beside the page. The turn a phone's
// movie asks for, which an FLV cannot carry, is named on the error output.
TEST(PublishProgram, EmulatorPublishOfACommonF4vNeedsNoMediaModule) {
    ScratchFolder scratch;
    QString reason;
    const QString made =
        fixtures::MakeMovie(fixtures::Movie::H264F4v, scratch.path(), "made.f4v", &reason);
    ASSERT_FALSE(made.isEmpty()) << reason.toStdString();
    const QString movie = scratch.path() + "/tour.f4v";
    QProcess turn;
    // ffmpeg copies the streams unchanged and only adds rotation metadata of 90 degrees, which the
    // FLV the program writes cannot carry.
    turn.start("ffmpeg", {"-v", "error", "-i", made, "-c", "copy", "-metadata:s:v:0", "rotate=90",
                          "-f", "mp4", movie});
    ASSERT_TRUE(turn.waitForFinished(30000) && turn.exitCode() == 0)
        << turn.readAllStandardError().toStdString();
    const QString program = scratch.make("program") + "/veltrona-publish";
    ASSERT_TRUE(QFile::copy(VELTRONA_PUBLISH_PROGRAM, program));
    scratch.make("program/ruffle");
    scratch.write("program/ruffle/ruffle.js", "js");
    const QString site = scratch.make("site");
    QProcess run;
    run.start(program, {"--movie", movie, "--page", site + "/index", "--emulator"});
    ASSERT_TRUE(run.waitForFinished(30000));
    const QString err = QString::fromUtf8(run.readAllStandardError());
    EXPECT_EQ(run.exitCode(), 0) << err.toStdString();
    EXPECT_EQ(run.readAllStandardOutput(), "Publishing succeeded\n");
    // The publish succeeds, but the turn the movie asks for must be reported as a warning at the
    // start of the error output.
    EXPECT_TRUE(err.startsWith("Warning: The movie asks players to turn its picture by"))
        << err.toStdString();
    EXPECT_TRUE(Entries(site).contains("tour.flv"));
    // The rendition written beside the page must really be an FLV, checked by its first three
    // bytes "FLV".
    EXPECT_EQ(Read(site + "/tour.flv").left(3), "FLV");
}
