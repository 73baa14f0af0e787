// Publishing with the Flash emulator on an F4V movie: the folder gets the FLV rendition in place
// of the copy, and config.xml names it.
#include "../gui/MovieFixtures.h"
#include "PublishOptions.h"
#include "ScratchFolder.h"
#include "disk/PublishFolder.h"

#include <gtest/gtest.h>

using namespace veltrona;
using namespace veltrona::test;

namespace {} // namespace

// With the emulator, an F4V is written as an FLV rendition that config.xml names; a movie FLV
// cannot carry fails that file with the reason. Without it the F4V is copied as always.
TEST(PublishFolder, F4vBecomesAnFlvForTheEmulator) {
    ScratchFolder scratch;
    QString reason;
    const QString f4v =
        fixtures::MakeMovie(fixtures::Movie::H264F4v, scratch.path(), "tour.f4v", &reason);
    const QString mpeg4 =
        fixtures::MakeMovie(fixtures::Movie::Mpeg4F4v, scratch.path(), "old.f4v", &reason);
    ASSERT_FALSE(f4v.isEmpty() || mpeg4.isEmpty()) << reason.toStdString();
    const QString program = scratch.make("program/ruffle");
    scratch.write("program/ruffle/ruffle.js", "js");

    OptionSet o = Options(1, 4);
    o.includeEmulator = true;
    const QString site = scratch.make("site");
    ASSERT_TRUE(
        WritePublishFolder(o, Values(o, f4v, site + "/index.html"), {}, program).succeeded());
    EXPECT_EQ(Entries(site),
              (QStringList{"config.xml", "index.html", "orbview.swf", "ruffle", "tour.flv"}));
    EXPECT_EQ(Read(site + "/tour.flv").left(3), "FLV");
    EXPECT_TRUE(Read(site + "/config.xml").contains("<movie>tour.flv</movie>"));

    const QString bad = scratch.make("bad");
    const PublishResult failed =
        WritePublishFolder(o, Values(o, mpeg4, bad + "/index.html"), {}, program);
    ASSERT_FALSE(failed.succeeded());
    EXPECT_EQ(platform::FailurePath(failed.done.failure()), bad + "/old.flv");
    const QString why = platform::FailureReason(failed.done.failure());
    EXPECT_TRUE(why.contains("cannot carry")) << why.toStdString();
    EXPECT_EQ(Entries(bad), QStringList{}); // all or nothing: no file, no temporary left

    o.includeEmulator = false;
    const QString plain = scratch.make("plain");
    ASSERT_TRUE(
        WritePublishFolder(o, Values(o, f4v, plain + "/index.html"), {}, program).succeeded());
    EXPECT_EQ(Entries(plain), (QStringList{"config.xml", "index.html", "orbview.swf", "tour.f4v"}));
    EXPECT_EQ(Read(plain + "/tour.f4v"), Read(f4v));
}
