/*
 * Tests DerivePublishValues, which turns options, a movie path and a page path into PublishValues,
 * and the outputs built from that result. Those outputs are the HTML page, the viewer's XML
 * configuration, the AIR descriptor, viewer item names and the page-name rule. HtmlPage and
 * ConfigXml take the derived values, and their output is compared byte for byte with golden files
 * in the publish test data. Each table case changes the start options through a lambda and states
 * only how its expected result differs from the baseline.
 */
#include "options/Colour.h"
#include "options/OptionSet.h"
#include "publish/AirDescriptor.h"
#include "publish/HtmlPage.h"
#include "publish/PageName.h"
#include "publish/PublishValues.h"
#include "publish/ViewerCatalogue.h"
#include "publish/ViewerConfig.h"

#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <sstream>

using namespace veltrona;

namespace {

// Reads the golden file whole and in binary mode, so the CRLF line ends and a leading byte order
// mark take part in the comparison.
std::string Golden(const std::string& name) {
    std::ifstream in(std::string(VELTRONA_TEST_DATA) + "/publish/" + name, std::ios::binary);
    EXPECT_TRUE(in) << "missing golden file " << name;
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

const std::string Movie = "/movies/tour.flv";
const std::string Page = "/site/index.html";

} // namespace

// Every expected result starts from the baseline filled in below: size 4 at 480×360, target 1,
// "direct", "high", an empty title, border on, tilt 90 and pitch 0. Each case's expect lambda then
// changes only the fields that case affects.
TEST(PublishValues, DerivedFromOptionsMovieAndPage) {
    const OptionSet start = StartOptions("/home/u");
    const struct Case {
        const char* what;
        std::function<void(OptionSet&)> change;
        std::string movie, page;
        std::function<void(PublishValues&)> expect; // the changes from the start values
    } cases[] = {
        {"start values", [](OptionSet&) {}, Movie, Page, [](PublishValues&) {}},
        {"blanks around the movie path", [](OptionSet&) {}, "  /movies/tour.flv ", Page,
         [](PublishValues&) {}},
        {"folder is the page path up to its last slash, trailing slashes removed",
         [](OptionSet&) {}, Movie, "/a/b//page.html",
         [](PublishValues& v) {
             // The folder is the path up to its last slash with the trailing slashes removed, so
             // "/a/b//page.html" gives "/a/b".
             v.pagePath = "/a/b//page.html";
             v.outputFolder = "/a/b";
         }},
        {"a page at the root", [](OptionSet&) {}, Movie, "/page.html",
         [](PublishValues& v) {
             v.pagePath = "/page.html";
             // Removing trailing slashes stops at the root, which stays "/".
             v.outputFolder = "/";
         }},
        {"a movie name with blanks and a backslash", [](OptionSet&) {}, "/m/my\\tour 1.flv", Page,
         [](PublishValues& v) {
             v.moviePath = "/m/my\\tour 1.flv";
             // A backslash is kept as part of the file name and is not treated as a separator.
             v.movieFileName = "my\\tour 1.flv";
         }},
        {"size 2 is 305 wide; AIR for Android; gpu; best quality",
         [](OptionSet& o) {
             // Size item 2 gives 305×230. flashPlayer 3 gives target 3, optimize 3 gives "gpu",
             // and htmlQuality 4 gives "best".
             o.windowSize = 2;
             o.flashPlayer = 3;
             o.optimize = 3;
             o.htmlQuality = 4;
         },
         Movie, Page,
         [](PublishValues& v) {
             v.sizeNumber = 2;
             v.width = "305";
             v.height = "230";
             v.target = 3;
             v.wmode = "gpu";
             v.quality = "best";
         }},
        {"no box on in the three groups",
         [](OptionSet& o) {
             o.flashPlayer = 0;
             o.optimize = 0;
             o.htmlQuality = 0;
         },
         Movie, Page,
         [](PublishValues& v) {
             // With 0 in every group, the values fall back to target 1, "none" and "high".
             v.target = 1;
             v.wmode = "none";
             v.quality = "high";
         }},
        {"low, medium, none",
         [](OptionSet& o) {
             // optimize 1 gives "none", htmlQuality 1 gives "low", and size item 13 gives
             // 1200×720.
             o.optimize = 1;
             o.htmlQuality = 1;
             o.windowSize = 13;
         },
         Movie, Page,
         [](PublishValues& v) {
             v.wmode = "none";
             v.quality = "low";
             v.sizeNumber = 13;
             v.width = "1200";
             v.height = "720";
         }},
        {"no window size selected leaves the size empty", [](OptionSet& o) { o.windowSize = 0; },
         Movie, Page,
         [](PublishValues& v) {
             // Size item 0 leaves the width and height empty.
             v.sizeNumber = 0;
             v.width = "";
             v.height = "";
         }},
        {"custom size, fields trimmed; the viewer still follows n",
         [](OptionSet& o) {
             o.htmlCustomSize = true;
             o.customWidth = " 640 ";
             o.customHeight = "450";
         },
         Movie, Page,
         [](PublishValues& v) {
             // The custom fields are trimmed. sizeNumber stays 4 because the viewer still follows
             // the chosen size item.
             v.width = "640";
             v.height = "450";
         }},
        {"custom size with an empty height keeps the table",
         [](OptionSet& o) {
             // The custom size takes effect only with the box on and both fields set; otherwise
             // the table size is used.
             o.htmlCustomSize = true;
             o.customWidth = "800";
         },
         Movie, Page, [](PublishValues&) {}},
        {"custom fields without the box keep the table",
         [](OptionSet& o) {
             o.customWidth = "800";
             o.customHeight = "450";
         },
         Movie, Page, [](PublishValues&) {}},
        {"title untouched, border off, pitch and manual limit as whole numbers",
         [](OptionSet& o) {
             o.htmlTitle = "  Tour  ";
             o.blackBorder = false;
             o.pitchValue = 7;
             o.verticalLimit = 13;
             o.manualLimit = "75";
         },
         Movie, Page,
         [](PublishValues& v) {
             // The title is passed on untrimmed. Pitch item 7 gives -20, and vertical limit item
             // 13 takes the manual limit, so "75" gives a tilt of 75.
             v.title = "  Tour  ";
             v.border = false;
             v.pitch = -20;
             v.tilt = 75;
         }},
        {"manual limit out of range gives 90",
         [](OptionSet& o) {
             // A manual limit of "25" leaves the tilt at the baseline 90.
             o.verticalLimit = 13;
             o.manualLimit = "25";
         },
         Movie, Page, [](PublishValues&) {}},
    };
    for (const Case& c : cases) {
        OptionSet options = start;
        c.change(options);
        PublishValues expected;
        expected.moviePath = Movie;
        expected.movieFileName = "tour.flv";
        expected.pagePath = Page;
        expected.outputFolder = "/site";
        expected.sizeNumber = 4;
        expected.target = 1;
        expected.wmode = "direct";
        expected.quality = "high";
        expected.width = "480";
        expected.height = "360";
        expected.title = "";
        expected.border = true;
        expected.tilt = 90;
        expected.pitch = 0;
        c.expect(expected);
        EXPECT_EQ(DerivePublishValues(options, c.movie, c.page), expected) << c.what;
    }
}

TEST(PublishValues, PathHelpers) {
    // A path with no slash has an empty folder, and PathInFolder then gives the bare name.
    EXPECT_EQ(FolderOfPath("page.html"), "");
    EXPECT_EQ(PathInFolder("", "config.xml"), "config.xml");
    // At the root no second slash is added.
    EXPECT_EQ(PathInFolder("/", "config.xml"), "/config.xml");
    EXPECT_EQ(PathInFolder("/site", "config.xml"), "/site/config.xml");
    EXPECT_EQ(FileNameOfPath("tour.flv"), "tour.flv");
}

TEST(PageName, HtmlExtensionRule) {
    // Any case of ".html" is kept. ".htm" and names without an extension get ".html" appended.
    // Blanks at the end are ignored by the check but kept in the result, and an empty name gives
    // ".html".
    const std::pair<const char*, const char*> cases[] = {
        {"/s/page", "/s/page.html"},          {"/s/page.HTML", "/s/page.HTML"},
        {"/s/page.Html", "/s/page.Html"},     {"/s/page.htm", "/s/page.htm.html"},
        {"/s/page.html  ", "/s/page.html  "}, // the test ignores blanks at the end
        {"/s/html", "/s/html.html"},          {"", ".html"},
    };
    for (const auto& [name, expected] : cases)
        EXPECT_EQ(WithHtmlExtension(name), expected) << name;
}

TEST(ViewerCatalogue, ItemNameIsViewerAndHundredTimesTargetPlusSize) {
    // The name is "viewer" followed by 100 × target + size: target 1 with size 4 gives 104.
    EXPECT_EQ(ViewerItemName(1, 4), "viewer104");
    EXPECT_EQ(ViewerItemName(3, 4), "viewer304");
    EXPECT_EQ(ViewerItemName(4, 13), "viewer413");
    EXPECT_EQ(ViewerItemName(2, 1), "viewer201");
}

// The background colour is passed to HtmlPage separately from the options.
TEST(HtmlPage, MatchesGoldenFiles) {
    const OptionSet start = StartOptions("/home/u");
    const struct {
        const char* golden;
        std::function<void(OptionSet&)> change;
        Colour background;
    } cases[] = {
        {"page-defaults.html", [](OptionSet&) {}, 0},
        {"page-border-off.html", [](OptionSet& o) { o.blackBorder = false; }, 0},
        {"page-blue.html", [](OptionSet&) {}, MakeColour(0, 0, 255)},
        {"page-red.html", [](OptionSet&) {}, MakeColour(255, 0, 0)},
        {"page-custom-800x450.html",
         [](OptionSet& o) {
             o.htmlCustomSize = true;
             o.customWidth = "800";
             o.customHeight = "450";
         },
         0},
        {"page-title-blanks.html", [](OptionSet& o) { o.htmlTitle = "  My <b>tour</b>  "; }, 0},
    };
    for (const auto& c : cases) {
        OptionSet options = start;
        c.change(options);
        const std::string page = HtmlPage(DerivePublishValues(options, Movie, Page), c.background);
        EXPECT_EQ(page, Golden(c.golden)) << c.golden;
    }
}

// The emulator adds the one line that loads it, right after the title, and takes the badge
// from the folder (a visitor's browser asks no other site for it); nothing else of any page
// changes.
TEST(HtmlPage, EmulatorAddsItsLinesAfterTheTitleAndABadgeFromTheFolder) {
    // For both border settings, the emulator page must equal the page without it, except for the
    // badge reference and three lines inserted after the title.
    for (const bool border : {true, false}) {
        OptionSet options = StartOptions("/home/u");
        options.blackBorder = border;
        options.htmlTitle = "Tour";
        std::string off = HtmlPage(DerivePublishValues(options, Movie, Page), 0);
        options.includeEmulator = true;
        const std::string on = HtmlPage(DerivePublishValues(options, Movie, Page), 0);
        const std::string title = "    <title>Tour</title>\r\n";
        // The position just past the title line, where the emulator's lines are expected.
        const std::size_t after = off.find(title) + title.size();
        const std::string badge = "https://ruffle.rs/assets/logo.svg";
        ASSERT_NE(off.find(badge), std::string::npos);
        // The badge moves from the emulator's own site to a file in the published ruffle folder.
        off.replace(off.find(badge), badge.size(), "ruffle/flash-player-badge.svg");
        EXPECT_EQ(on, off.substr(0, after) +
                          "    <script src=\"ruffle/page-settings.js\"></script>\r\n"
                          "    <script src=\"ruffle/ruffle.js\"></script>\r\n"
                          "    <meta name=\"viewport\" content=\"width=device-width, "
                          "initial-scale=1\" />\r\n" +
                          off.substr(after));
        // No reference to the emulator's remote assets may remain.
        EXPECT_EQ(on.find("https://ruffle.rs/assets"), std::string::npos);
    }
}

TEST(ViewerConfig, MatchesGoldenFiles) {
    const OptionSet start = StartOptions("/home/u");
    const struct {
        const char* golden;
        std::function<void(OptionSet&)> change;
    } cases[] = {
        {"config-defaults.xml", [](OptionSet&) {}},
        {"config-buffering-100.xml", [](OptionSet& o) { o.bufferingTime = ""; }},
        {"config-buffering-100.xml", [](OptionSet& o) { o.bufferingTime = "0"; }},
        {"config-pitch-minus20.xml", [](OptionSet& o) { o.pitchValue = 7; }}, // "-20 degree"
        {"config-balance-60.xml", [](OptionSet& o) { o.audioPanning = 4; }},  // "  60% Pan"
        {"config-manual-limit-25.xml",
         [](OptionSet& o) {
             o.verticalLimit = 13;
             o.manualLimit = "25";
         }},
        {"config-manual-limit-75.xml",
         [](OptionSet& o) {
             o.verticalLimit = 13;
             o.manualLimit = "75";
         }},
    };
    for (const auto& c : cases) {
        OptionSet options = start;
        c.change(options);
        EXPECT_EQ(ConfigXml(options, DerivePublishValues(options, "/movies/tour.flv", Page)),
                  Golden(c.golden))
            << c.golden;
    }
}

TEST(ViewerConfig, ValuesAndEscaping) {
    OptionSet o = StartOptions("/home/u");
    o.smoothFilter = true;
    o.showControls = false;
    // The configuration writes the value each item stands for: yaw item 4 becomes 60, and audio
    // item 11 becomes 100.
    o.yawValue = 4;     // " 60 degree"
    o.audioVolume = 11; // "100%"
    // View and panning mode 2 are written as 1.
    o.viewMode = 2;     // counted from 0 in the configuration
    o.panningMode = 2;
    o.zoomMax = 150;
    // Held with red in the low byte, yet written in the configuration as 0x123456, with red first.
    o.blackAreaColor = MakeColour(0x12, 0x34, 0x56);
    o.bufferingTime = "2.5";
    // A movie name holding & and < > checks the XML escaping.
    const std::string xml = ConfigXml(o, DerivePublishValues(o, "/m/Rock & <Roll>.flv", Page));
    for (const char* line :
         {"<quality>true</quality>", "<controls>false</controls>", "<yaw>60</yaw>",
          "<volume>100</volume>", "<ViewMode>1</ViewMode>", "<PanningMode>1</PanningMode>",
          "<zoommax>150</zoommax>", "<StageColor>0x123456</StageColor>",
          "<bufferingTime>2500</bufferingTime>", "<bufferingTimeL>2500</bufferingTimeL>",
          "<movie>Rock &amp; &lt;Roll&gt;.flv</movie>"})
        EXPECT_NE(xml.find(line), std::string::npos) << line;
    // rfind returning 0 means the last byte order mark is at the start, so there is only one,
    // placed first.
    EXPECT_EQ(xml.rfind("\xEF\xBB\xBF"), 0u); // the byte order mark at the start only

    // Seconds are multiplied by 1000 and rounded half to even, so 1.5 gives 2. A result of 0, or
    // text with no number, gives "100", and a leading number is taken from " 30 s".
    EXPECT_EQ(BufferingMilliseconds("0.0004"), "100"); // rounds to 0
    EXPECT_EQ(BufferingMilliseconds("0.0015"), "2");   // halves to even
    EXPECT_EQ(BufferingMilliseconds("abc"), "100");
    EXPECT_EQ(BufferingMilliseconds(" 30 s"), "30000");
}

TEST(AirDescriptor, FormsForTheAirTargetsOnly) {
    // Only targets 2 and 3 produce a descriptor, each matching its own golden file.
    EXPECT_EQ(AirDescriptor(2), Golden("orbview-app-air25.xml"));
    EXPECT_EQ(AirDescriptor(3), Golden("orbview-app-air32.xml"));
    // Other targets produce no descriptor at all.
    for (int target : {0, 1, 4, 5})
        EXPECT_FALSE(AirDescriptor(target)) << target;
}
