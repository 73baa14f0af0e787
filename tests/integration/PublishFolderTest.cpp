#include "../gui/MovieFixtures.h"
#include "MissingTool.h"
#include "PublishOptions.h"
#include "ScratchFolder.h"
#include "SmallestMovie.h"

#include "disk/EmulatorFolder.h"
#include "disk/PublishFolder.h"
#include "disk/PublishMessages.h"
#include "platform/Resources.h"
#include "platform/StagedFolder.h"
#include "publish/AirDescriptor.h"
#include "publish/HtmlPage.h"
#include "publish/ViewerConfig.h"

#include <QFileInfo>
#include <csignal>
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>

using namespace veltrona;
using namespace veltrona::test;

namespace {

QByteArray Viewer(const char* name) {
    return platform::ResourceBytes(QStringLiteral("rcdata"), QString::fromLatin1(name))
        .value_or(QByteArray());
}

const QStringList AllFiles = {"config.xml", "index.html", "orbview-app.xml", "orbview.swf",
                              "tour.flv"};

} // namespace

TEST(PublishFolder, WritesEveryFileByteForByte) {
    ScratchFolder scratch;
    const QString movie = scratch.write("tour.flv", QByteArray(300000, 'm'));
    const QString site = scratch.make("site");
    const OptionSet o = Options(3, 4);
    const PublishValues v = Values(o, movie, site + "/index.html");
    qint64 lastCopied = -1;
    qint64 lastTotal = -1;
    const PublishResult result = WritePublishFolder(o, v, [&](qint64 copied, qint64 total) {
        lastCopied = copied;
        lastTotal = total;
        return true;
    });

    EXPECT_TRUE(result.succeeded());
    EXPECT_EQ(Entries(site), AllFiles); // no temporary file left
    // The test's stand-in (tests/data/publish/viewers), not a real item: those are in the programs.
    ASSERT_EQ(Viewer("viewer304").size(), 5000);
    EXPECT_EQ(Read(site + "/orbview.swf"), Viewer("viewer304"));
    EXPECT_EQ(Read(site + "/tour.flv"), Read(movie));
    EXPECT_EQ(Read(site + "/orbview-app.xml"), Bytes(*AirDescriptor(3)));
    EXPECT_EQ(Read(site + "/index.html"), Bytes(HtmlPage(v, o.htmlBgColor)));
    EXPECT_EQ(Read(site + "/config.xml"), Bytes(ConfigXml(o, v)));
    EXPECT_EQ(lastCopied, 300000);
    EXPECT_EQ(lastTotal, 300000);
}

TEST(PublishFolder, SecondPublishReplacesEveryFileWhole) {
    ScratchFolder scratch;
    const QString site = scratch.make("site");
    const QString movie = scratch.write("tour.flv", QByteArray(200000, 'a'));
    // The larger viewer first, then the smaller one.
    const bool wideFirst = Viewer("viewer304").size() > Viewer("viewer101").size();
    const OptionSet large = wideFirst ? Options(3, 4) : Options(1, 1);
    const OptionSet small = wideFirst ? Options(1, 1) : Options(3, 4);
    ASSERT_TRUE(WritePublishFolder(large, Values(large, movie, site + "/index.html")).succeeded());

    scratch.write("tour.flv", QByteArray(1000, 'b')); // a shorter movie of the same name
    OptionSet second = small;
    second.htmlTitle = "Second";
    const PublishValues v = Values(second, movie, site + "/index.html");
    ASSERT_TRUE(WritePublishFolder(second, v).succeeded());

    EXPECT_EQ(Read(site + "/orbview.swf"), Viewer(wideFirst ? "viewer101" : "viewer304"));
    EXPECT_EQ(Read(site + "/tour.flv"), QByteArray(1000, 'b'));
    EXPECT_EQ(Read(site + "/index.html"), Bytes(HtmlPage(v, 0)));
    EXPECT_EQ(Read(site + "/config.xml"), Bytes(ConfigXml(second, v)));
    EXPECT_EQ(Entries(site), AllFiles); // a descriptor of an earlier AIR publish stays
}

TEST(PublishFolder, MovieAlreadyInTheOutputFolderIsLeftAlone) {
    ScratchFolder scratch;
    const QString site = scratch.make("site");
    const QString movie = scratch.write("site/tour.flv", QByteArray(50000, 'x'));
    struct stat before {};
    ::stat(movie.toLocal8Bit().constData(), &before);
    const OptionSet o = Options(1, 4);

    EXPECT_TRUE(
        WritePublishFolder(o, Values(o, "  " + movie + " ", site + "/page.html")).succeeded());

    struct stat after {};
    ::stat(movie.toLocal8Bit().constData(), &after);
    EXPECT_EQ(after.st_ino, before.st_ino);
    EXPECT_EQ(Read(movie), QByteArray(50000, 'x'));
    EXPECT_EQ(Entries(site), (QStringList{"config.xml", "orbview.swf", "page.html", "tour.flv"}));
}

// Failures that only a direct call can bring about at the right moment. Each leaves the folder
// of an earlier publish exactly as it was, with no file added, and says what failed.
TEST(PublishFolder, FailuresLeaveTheFolderAsItWas) {
    const struct {
        const char* setup;
        const char* failedPath; // relative to the scratch folder
        const char* reason;
    } cases[] = {
        {"cancelled copy", "site/tour.flv", "the copy was cancelled"},
        {"FIFO swapped in for the movie", "tour.flv",
         "it is a FIFO (named pipe), not a movie file"},
        // Whether the movie needs an FLV rendition is read from its first bytes: not waiting
        // either.
        {"FIFO swapped in, with the emulator", "tour.flv",
         "it is a FIFO (named pipe), not a movie file"},
        {"read-only folder", "site/orbview.swf", "Permission denied"},
        {"file size limit", "site/tour.flv", "File too large"},
        {"folder at config.xml", "site/config.xml", "a folder of this name is in the way"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.setup);
        const std::string setup = c.setup;
        ScratchFolder scratch;
        const QString site = scratch.make("site");
        const QString movie = scratch.write("tour.flv", QByteArray(40000, 'p'));
        const OptionSet first = Options(3, 4);
        ASSERT_TRUE(
            WritePublishFolder(first, Values(first, movie, site + "/index.html")).succeeded());
        if (setup == "folder at config.xml") {
            QFile::remove(site + "/config.xml");
            QDir().mkdir(site + "/config.xml");
        }
        QMap<QString, QByteArray> before;
        for (const QString& name : Entries(site))
            before[name] = Read(site + "/" + name);

        scratch.write("tour.flv", QByteArray(200000, 'q')); // larger than any viewer
        OptionSet second = Options(1, 1);
        second.htmlTitle = "Second";
        PublishValues v = Values(second, movie, site + "/index.html");
        v.includeEmulator = setup == "FIFO swapped in, with the emulator";
        PublishResult result;
        if (setup == "cancelled copy") {
            result = WritePublishFolder(second, v, [](qint64, qint64) { return false; });
        } else if (setup.rfind("FIFO swapped in", 0) == 0) {
            QFile::remove(movie);
            ASSERT_EQ(mkfifo(QFile::encodeName(movie).constData(), 0600), 0);
            result = WritePublishFolder(second, v); // must not wait for a writer
        } else if (setup == "read-only folder") {
            const UnwritableFolder locked(site);
            result = WritePublishFolder(second, v);
        } else if (setup == "file size limit") {
            rlimit saved{};
            getrlimit(RLIMIT_FSIZE, &saved);
            const auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
            rlimit limited = saved;
            limited.rlim_cur = 150000;
            setrlimit(RLIMIT_FSIZE, &limited);
            result = WritePublishFolder(second, v);
            setrlimit(RLIMIT_FSIZE, &saved);
            std::signal(SIGXFSZ, oldHandler);
        } else {
            result = WritePublishFolder(second, v);
        }

        ASSERT_FALSE(result.succeeded());
        EXPECT_FALSE(result.folderChanged);
        // A cancel is its own kind of failure, never a fault that says so in words.
        EXPECT_EQ(result.done.failure().cancelled(), setup == "cancelled copy");
        const QString failedPath = platform::FailurePath(result.done.failure());
        EXPECT_EQ(failedPath, scratch.path(c.failedPath));
        EXPECT_EQ(Entries(site), before.keys());
        for (const QString& name : before.keys())
            EXPECT_EQ(Read(site + "/" + name), before[name]) << name.toStdString();
        const QString text = PublishResultText(result);
        EXPECT_TRUE(text.startsWith("Publishing failed.\n\n" + failedPath + ": " + c.reason))
            << text.toStdString();
        EXPECT_TRUE(text.endsWith("Nothing in the folder was changed.")) << text.toStdString();
    }
}

// With the HTML5 option the HTML5 files join the publish: written with the Flash files, which
// stay as they are without it, or, when the making of the HTML5 movie fails or is cancelled after
// the Flash movie was copied whole, or a file of the user's holds an HTML5 file's name, nothing
// at all: the folder of the earlier publish is as it was.
TEST(PublishFolder, Html5FilesJoinThePublishAllOrNothing) {
    ScratchFolder scratch;
    QString reason;
    const QString movie =
        fixtures::MakeMovie(fixtures::Movie::SorensonFlv, scratch.path(""), "tour.flv", &reason);
    if (movie.isEmpty())
        GTEST_SKIP_UNLESS_CI(reason.toStdString());
    // The same movie cut off after a quarter of its bytes, its pictures scrambled.
    QByteArray cut = Read(movie).left(Read(movie).size() / 4);
    for (qsizetype i = 400; i < cut.size(); i += 7)
        cut[i] = char(cut[i] ^ 0x5A);
    scratch.make("damaged");
    const QString damaged = scratch.write("damaged/tour.flv", cut);

    const QStringList html5Files = {"index-html5.html", "index-select.html", "orbview.js",
                                    "tour.mp4"};
    const struct {
        const char* setup;
        bool succeeds;
    } cases[] = {{"made", true},
                 {"cancelled conversion", false},
                 {"damaged movie", false},
                 {"a file of the user's in the way", false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.setup);
        const std::string setup = c.setup;
        const QString siteName = QStringLiteral("site%1").arg(&c - cases);
        const QString site = scratch.make(siteName);
        const OptionSet first = Options(1, 4);
        ASSERT_TRUE(
            WritePublishFolder(first, Values(first, movie, site + "/index.html")).succeeded());
        if (setup == "a file of the user's in the way")
            scratch.write(siteName + "/index-select.html", "my own page");
        QMap<QString, QByteArray> before;
        for (const QString& name : Entries(site))
            before[name] = Read(site + "/" + name);

        OptionSet second = Options(3, 4);
        second.htmlTitle = "Second";
        second.includeHtml5 = true;
        const PublishValues v =
            Values(second, setup == "damaged movie" ? damaged : movie, site + "/index.html");
        // Cancelled once the Flash movie's copy has reported its end.
        bool copied = false;
        qint64 lastDone = 0, lastTotal = 0;
        const PublishResult result = WritePublishFolder(second, v, [&](qint64 done, qint64 total) {
            if (copied && setup == "cancelled conversion")
                return false;
            copied = copied || done == total;
            lastDone = done;
            lastTotal = total;
            return true;
        });

        ASSERT_EQ(result.succeeded(), c.succeeds) << PublishResultText(result).toStdString();
        if (c.succeeds) {
            QStringList expected = before.keys() + QStringList{"orbview-app.xml"} + html5Files;
            expected.sort();
            EXPECT_EQ(Entries(site), expected);
            EXPECT_EQ(Read(site + "/index.html"), Bytes(HtmlPage(v, second.htmlBgColor)));
            EXPECT_EQ(Read(site + "/config.xml"), Bytes(ConfigXml(second, v)));
            EXPECT_TRUE(Read(site + "/index-select.html").contains("index-html5.html"));
            EXPECT_TRUE(Read(site + "/index-html5.html").contains("data-movie=\"tour.mp4\""));
            EXPECT_TRUE(Read(site + "/tour.mp4").mid(4, 4) == "ftyp");
            EXPECT_EQ(lastDone, lastTotal); // the HTML5 movie's progress reached its end
            continue;
        }
        EXPECT_FALSE(result.folderChanged);
        EXPECT_EQ(result.done.failure().cancelled(), setup == "cancelled conversion");
        const QString text = PublishResultText(result);
        EXPECT_TRUE(text.endsWith("Nothing in the folder was changed.")) << text.toStdString();
        EXPECT_EQ(text.contains(site + "/index-select.html is in the way"),
                  setup == "a file of the user's in the way")
            << text.toStdString();
        EXPECT_EQ(Entries(site), before.keys()); // no HTML5 file, no temporary file
        for (const QString& name : before.keys())
            EXPECT_EQ(Read(site + "/" + name), before[name]) << name.toStdString();
    }
}

// Further outputs join a publish with a call each, subfolders included; a link at an output's
// name is replaced, never written through.
TEST(StagedFolder, PutsEveryFileInPlaceTogether) {
    ScratchFolder scratch;
    const QString site = scratch.make("site");
    const QString outside = scratch.write("outside.txt", "keep");
    ASSERT_TRUE(QFile::link(outside, site + "/a.txt"));
    ASSERT_TRUE(QFile::link(scratch.path("nowhere"), site + "/b.txt"));
    const QString source = scratch.write("movie.flv", QByteArray(5000, 'z'));
    QFile::setPermissions(source, QFile::ReadOwner | QFile::WriteOwner | QFile::ReadOther);
    {
        auto opened = platform::StagedFolder::Open(site);
        ASSERT_TRUE(opened);
        platform::StagedFolder& folder = **opened;
        ASSERT_TRUE(folder.addBytes("a.txt", "new a"));
        ASSERT_TRUE(folder.addBytes("b.txt", "new b"));
        ASSERT_TRUE(folder.addBytes("ruffle/core/x.js", "x"));
        ASSERT_TRUE(folder.addCopy("movie.flv", source));
        EXPECT_FALSE(folder.addBytes("a.txt", "twice")); // one name, one file
        // Nothing shows before the commit.
        EXPECT_EQ(Entries(site), (QStringList{"a.txt", "b.txt"}));
        ASSERT_TRUE(folder.commit());
    }
    EXPECT_EQ(Entries(site), (QStringList{"a.txt", "b.txt", "movie.flv", "ruffle"}));
    EXPECT_EQ(Read(outside), "keep");
    EXPECT_FALSE(QFileInfo(site + "/a.txt").isSymLink());
    EXPECT_EQ(Read(site + "/a.txt"), "new a");
    EXPECT_EQ(Read(site + "/b.txt"), "new b");
    EXPECT_EQ(Read(site + "/ruffle/core/x.js"), "x");
    EXPECT_EQ(Read(site + "/movie.flv"), QByteArray(5000, 'z'));
    EXPECT_TRUE(QFileInfo(site + "/movie.flv").permissions() & QFile::ReadOther);

    // Dropped without a commit: nothing remains, no subfolder either.
    {
        auto opened = platform::StagedFolder::Open(site);
        ASSERT_TRUE(opened);
        ASSERT_TRUE((*opened)->addBytes("new/y.js", "y"));
        ASSERT_TRUE((*opened)->addBytes("a.txt", "dropped"));
    }
    EXPECT_EQ(Entries(site), (QStringList{"a.txt", "b.txt", "movie.flv", "ruffle"}));
    EXPECT_EQ(Read(site + "/a.txt"), "new a");
}

// The emulator's folder beside the page: files already there with the same bytes stay as they
// are (same inode), a changed one is replaced, and the user's own files stay.
TEST(PublishFolder, EmulatorFolderIsUpdatedInPlace) {
    ScratchFolder scratch;
    const QString program = scratch.make("program/ruffle");
    scratch.write("program/ruffle/ruffle.js", "js v2");
    scratch.write("program/ruffle/core.wasm", QByteArray(100000, 'w'));
    const QString movie = scratch.write("tour.flv", SmallestFlv());
    const QString site = scratch.make("site");
    OptionSet o = Options(1, 4);
    o.includeEmulator = true;
    const PublishValues v = Values(o, movie, site + "/index.html");

    scratch.make("site/ruffle");
    scratch.write("site/ruffle/core.wasm", QByteArray(100000, 'w'));
    scratch.write("site/ruffle/ruffle.js", "js v1");
    scratch.write("site/ruffle/my-notes.txt", "mine");
    struct stat before {};
    ::stat(QFile::encodeName(site + "/ruffle/core.wasm").constData(), &before);

    ASSERT_TRUE(WritePublishFolder(o, v, {}, program).succeeded());
    struct stat after {};
    ::stat(QFile::encodeName(site + "/ruffle/core.wasm").constData(), &after);
    EXPECT_EQ(after.st_ino, before.st_ino);
    EXPECT_EQ(Read(site + "/ruffle/ruffle.js"), "js v2");
    EXPECT_EQ(Read(site + "/ruffle/my-notes.txt"), "mine");
    EXPECT_EQ(Entries(site + "/ruffle"), (QStringList{"core.wasm", "my-notes.txt", "ruffle.js"}));

    // A program without the emulator's files says so.
    const PublishResult missing = WritePublishFolder(o, v, {}, scratch.path("nowhere"));
    ASSERT_FALSE(missing.succeeded());
    EXPECT_TRUE(
        platform::FailureReason(missing.done.failure()).contains("emulator files are missing"));
}

TEST(PublishFolder, EmulatorFilesAreComparedInTheFolderWrittenTo) {
    // The page's folder is a link that is swapped, while the publish runs, to a folder that
    // already holds the emulator's files: they must still be written where the publish writes.
    ScratchFolder scratch;
    scratch.make("emulator");
    scratch.make("elsewhere/ruffle");
    scratch.make("site");
    for (const auto& [name, bytes] :
         {std::pair{"ruffle.js", QByteArray("js")}, std::pair{"core.wasm", QByteArray("wasm")}}) {
        scratch.write(QStringLiteral("emulator/") + name, bytes);
        scratch.write(QStringLiteral("elsewhere/ruffle/") + name, bytes);
    }
    ASSERT_TRUE(QFile::link(scratch.path("site"), scratch.path("link")));
    auto opened = platform::StagedFolder::Open(scratch.path("link"));
    ASSERT_TRUE(opened);
    ASSERT_TRUE(QFile::remove(scratch.path("link")));
    ASSERT_TRUE(QFile::link(scratch.path("elsewhere"), scratch.path("link")));
    ASSERT_TRUE(StageEmulatorFolder(scratch.path("emulator"), **opened));
    ASSERT_TRUE((*opened)->commit());
    EXPECT_EQ(Read(scratch.path("site/ruffle/ruffle.js")), "js");
    EXPECT_EQ(Read(scratch.path("site/ruffle/core.wasm")), "wasm");
}

TEST(StagedFolder, FinishesOnlyItsOwnUsersJournal) {
    // In a shared folder another user could plant a journal that puts a file of theirs in
    // place of the page; the next open must not follow it.
    if (::geteuid() != 0)
        GTEST_SKIP() << "only root can give files to another user here";
    ScratchFolder scratch;
    const QString site = scratch.make("site");
    scratch.write("site/index.html", "mine");
    scratch.write("site/.vp-aaaaaaaa", "theirs");
    scratch.write("site/.vp-journal", QByteArray(".vp-aaaaaaaa\0index.html\0", 24));
    for (const char* name : {"/.vp-aaaaaaaa", "/.vp-journal"})
        ASSERT_EQ(::chown(QFile::encodeName(site + name).constData(), 65534, 65534), 0);
    ASSERT_TRUE(platform::StagedFolder::Open(site).ok());
    EXPECT_EQ(Read(site + "/index.html"), "mine");
}

namespace {

// The message a refused movie gets; empty when it is accepted.
QString Refusal(const Done& checked) {
    return checked ? QString() : platform::FailureReason(checked.failure());
}

} // namespace

TEST(PublishMessages, MovieChecks) {
    ScratchFolder scratch;
    const QString movie = scratch.write("tour.flv", "m");
    ASSERT_EQ(mkfifo(QFile::encodeName(scratch.path("pipe.flv")).constData(), 0600), 0);
    EXPECT_EQ(Refusal(CheckMovie("")), "FLV file not selected");
    EXPECT_EQ(Refusal(CheckMovie("   ")), "FLV file not selected");
    EXPECT_EQ(Refusal(CheckMovie(scratch.path("none.flv").toStdString())), "FLV file not found");
    EXPECT_EQ(Refusal(CheckMovie(scratch.path().toStdString())),
              "The movie " + scratch.path() + " is a folder, not a movie file.");
    EXPECT_EQ(Refusal(CheckMovie(scratch.path("pipe.flv").toStdString())),
              "The movie " + scratch.path("pipe.flv") +
                  " is a FIFO (named pipe), not a movie file.");
    EXPECT_EQ(Refusal(CheckMovie("/dev/null")),
              "The movie /dev/null is a device, not a movie file.");
    EXPECT_TRUE(CheckMovie(" " + movie.toStdString() + " "));
    EXPECT_EQ(PublishResultText({}), "Publishing succeeded");
}
