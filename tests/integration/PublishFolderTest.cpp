#include "ScratchFolder.h"

#include "disk/PublishFolder.h"
#include "disk/PublishMessages.h"
#include "platform/FileCopy.h"
#include "platform/Resources.h"
#include "publish/AirDescriptor.h"
#include "publish/HtmlPage.h"
#include "publish/ViewerConfig.h"

#include <QFileInfo>
#include <csignal>
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>

using namespace veltrona;
using namespace veltrona::test;

namespace {

QByteArray Viewer(const char* name) {
    return platform::ResourceBytes(QStringLiteral("rcdata"), QString::fromLatin1(name))
        .value_or(QByteArray());
}

OptionSet Options(int target, int size) {
    OptionSet o = StartOptions("/home/u");
    o.flashPlayer = target;
    o.windowSize = size;
    return o;
}

PublishValues Values(const OptionSet& o, const QString& movie, const QString& page) {
    return DerivePublishValues(o, movie.toStdString(), page.toStdString());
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
    const auto failures = WritePublishFolder(o, v, [&](qint64 copied, qint64 total) {
        lastCopied = copied;
        lastTotal = total;
        return true;
    });

    EXPECT_TRUE(failures.empty());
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
    ASSERT_TRUE(WritePublishFolder(large, Values(large, movie, site + "/index.html")).empty());

    scratch.write("tour.flv", QByteArray(1000, 'b')); // a shorter movie of the same name
    OptionSet second = small;
    second.htmlTitle = "Second";
    const PublishValues v = Values(second, movie, site + "/index.html");
    ASSERT_TRUE(WritePublishFolder(second, v).empty());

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

    EXPECT_TRUE(WritePublishFolder(o, Values(o, "  " + movie + " ", site + "/page.html")).empty());

    struct stat after {};
    ::stat(movie.toLocal8Bit().constData(), &after);
    EXPECT_EQ(after.st_ino, before.st_ino);
    EXPECT_EQ(Read(movie), QByteArray(50000, 'x'));
    EXPECT_EQ(Entries(site), (QStringList{"config.xml", "orbview.swf", "page.html", "tour.flv"}));
}

TEST(PublishFolder, UnwritableFolderNamesEveryFileAndKeepsTheOldOnes) {
    ScratchFolder scratch;
    const QString site = scratch.make("site");
    const QString movie = scratch.write("tour.flv", QByteArray(70000, 'o'));
    const OptionSet first = Options(3, 4);
    ASSERT_TRUE(WritePublishFolder(first, Values(first, movie, site + "/index.html")).empty());
    QMap<QString, QByteArray> old;
    for (const QString& name : AllFiles)
        old[name] = Read(site + "/" + name);

    scratch.write("tour.flv", QByteArray(90000, 'n'));
    OptionSet second = Options(2, 1);
    second.htmlTitle = "New";
    std::vector<platform::FileError> failures;
    {
        const UnwritableFolder locked(site);
        failures = WritePublishFolder(second, Values(second, movie, site + "/index.html"));
    }

    QStringList failed;
    for (const auto& failure : failures) {
        failed << QFileInfo(failure.path).fileName();
        EXPECT_FALSE(failure.reason.isEmpty());
    }
    failed.sort();
    EXPECT_EQ(failed, AllFiles); // every step ran and each one says why it failed
    for (const QString& name : AllFiles)
        EXPECT_EQ(Read(site + "/" + name), old[name]) << name.toStdString();
    EXPECT_EQ(Entries(site), AllFiles);

    const QString text = PublishResultText(failures);
    EXPECT_TRUE(text.startsWith("Publishing failed"));
    for (const auto& failure : failures)
        EXPECT_TRUE(text.contains(failure.path + ": " + failure.reason));
}

TEST(PublishFolder, CopyCutShortKeepsTheOldMovieWhole) {
    ScratchFolder scratch;
    const QString site = scratch.make("site");
    const QString movie = scratch.write("tour.flv", QByteArray(30000, 'o'));
    const OptionSet o = Options(1, 4);
    ASSERT_TRUE(WritePublishFolder(o, Values(o, movie, site + "/index.html")).empty());

    scratch.write("tour.flv", QByteArray(200000, 'n'));
    // A file-size limit cuts the copy short as a full disk would.
    rlimit saved{};
    getrlimit(RLIMIT_FSIZE, &saved);
    const auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
    rlimit limited = saved;
    limited.rlim_cur = 100000;
    setrlimit(RLIMIT_FSIZE, &limited);
    const auto failures = WritePublishFolder(o, Values(o, movie, site + "/index.html"));
    setrlimit(RLIMIT_FSIZE, &saved);
    std::signal(SIGXFSZ, oldHandler);

    ASSERT_EQ(failures.size(), 1u);
    EXPECT_EQ(failures[0].path, site + "/tour.flv");
    EXPECT_EQ(Read(site + "/tour.flv"), QByteArray(30000, 'o'));
    EXPECT_EQ(Entries(site), (QStringList{"config.xml", "index.html", "orbview.swf", "tour.flv"}));
    EXPECT_TRUE(PublishResultText(failures).startsWith("Publishing failed"));
}

TEST(PublishFolder, MissingViewerItemFailsThatFileOnly) {
    ScratchFolder scratch;
    const QString site = scratch.make("site");
    const QString movie = scratch.write("tour.flv", "movie");
    const OptionSet o = Options(1, 0); // no window size selected: there is no viewer100
    const auto failures = WritePublishFolder(o, Values(o, movie, site + "/index.html"));

    ASSERT_EQ(failures.size(), 1u);
    EXPECT_EQ(failures[0].path, site + "/orbview.swf");
    EXPECT_TRUE(failures[0].reason.contains("viewer100"));
    EXPECT_EQ(Entries(site), (QStringList{"config.xml", "index.html", "tour.flv"}));
}

TEST(PublishFolder, CancelledCopyLeavesNoPartialMovie) {
    ScratchFolder scratch;
    const QString site = scratch.make("site");
    const QString movie = scratch.write("tour.flv", QByteArray(40000, 'p'));
    const OptionSet o = Options(1, 4);
    ASSERT_TRUE(WritePublishFolder(o, Values(o, movie, site + "/index.html")).empty());

    scratch.write("tour.flv", QByteArray(80000, 'q'));
    const auto failures = WritePublishFolder(o, Values(o, movie, site + "/index.html"),
                                             [](qint64, qint64) { return false; });

    ASSERT_EQ(failures.size(), 1u);
    EXPECT_EQ(failures[0].path, site + "/tour.flv");
    EXPECT_TRUE(failures[0].reason.contains("cancel"));
    EXPECT_EQ(Read(site + "/tour.flv"), QByteArray(40000, 'p')); // the old copy, whole
    EXPECT_EQ(Entries(site), (QStringList{"config.xml", "index.html", "orbview.swf", "tour.flv"}));
}

TEST(FileCopy, CopiesFilesTheKernelCannotAndKeepsPermissions) {
    ScratchFolder scratch;
    // /proc files report size 0 and are only read by hand.
    ASSERT_FALSE(platform::CopyFileAtomically("/proc/self/cmdline", scratch.path("cmdline")));
    EXPECT_FALSE(Read(scratch.path("cmdline")).isEmpty());

    const QString source = scratch.write("movie.flv", QByteArray(5000, 'z'));
    QFile::setPermissions(source, QFile::ReadOwner | QFile::WriteOwner | QFile::ReadOther);
    ASSERT_FALSE(platform::CopyFileAtomically(source, scratch.path("copy.flv")));
    EXPECT_TRUE(QFileInfo(scratch.path("copy.flv")).permissions() & QFile::ReadOther);
    EXPECT_EQ(Read(scratch.path("copy.flv")), QByteArray(5000, 'z'));

    const auto missing = platform::CopyFileAtomically(scratch.path("none.flv"), scratch.path("x"));
    ASSERT_TRUE(missing);
    EXPECT_EQ(missing->path, scratch.path("none.flv"));
    EXPECT_FALSE(QFileInfo::exists(scratch.path("x")));
}

TEST(PublishMessages, MovieChecks) {
    ScratchFolder scratch;
    const QString movie = scratch.write("tour.flv", "m");
    EXPECT_EQ(CheckMovie(""), "FLV file not selected");
    EXPECT_EQ(CheckMovie("   "), "FLV file not selected");
    EXPECT_EQ(CheckMovie(scratch.path("none.flv").toStdString()), "FLV file not found");
    EXPECT_EQ(CheckMovie(scratch.path().toStdString()), "FLV file not found"); // a folder
    EXPECT_FALSE(CheckMovie(" " + movie.toStdString() + " "));
    EXPECT_EQ(PublishResultText({}), "Publishing succeeded");
}
