// The plain C++ of viewswitch: config.xml read as both viewers read it (the same table drives
// orbview.js in the browser test), the Flash page read back, names and movie forms.
#include "options/OptionSet.h"
#include "publish/HtmlPage.h"
#include "publish/PublishValues.h"
#include "viewswitch/ConfigValues.h"
#include "viewswitch/FlashPage.h"
#include "viewswitch/Html5Pages.h"
#include "viewswitch/MovieForm.h"
#include "viewswitch/MovieHead.h"
#include "viewswitch/SiteNames.h"
#include "viewswitch/TimeLeft.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <array>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

using namespace veltrona;
using namespace veltrona::html5;

namespace {

// Turns a ConfigValues into a JSON object whose keys are the names used in config-cases.json, so
// one table can be compared field by field. stageColor is cast to double because a JSON number
// holds a double. A field of ConfigValues left out here is never compared.
QJsonObject ValuesOf(const ConfigValues& c) {
    return QJsonObject{{"smooth", c.smooth},
                       {"movie", QString::fromStdString(c.movie)},
                       {"fov", c.fov},
                       {"yaw", c.yaw},
                       {"pitch", c.pitch},
                       {"tilt", c.tilt},
                       {"controls", c.controls},
                       {"volume", c.volume},
                       {"stageColor", double(c.stageColor)},
                       {"bufferStart", c.bufferStart},
                       {"bufferPlay", c.bufferPlay},
                       {"viewMode", c.viewMode},
                       {"panningMode", c.panningMode},
                       {"balance", c.balance},
                       {"zoomMax", c.zoomMax}};
}

} // namespace

TEST(ConfigValuesTest, ReadsAsTheViewersDo) {
    QFile file(VELTRONA_TEST_DATA "/html5/config-cases.json");
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QJsonObject table = QJsonDocument::fromJson(file.readAll()).object();
    const QJsonObject defaults = table["defaults"].toObject();
    // An empty text must give exactly the defaults object. The comparison is of the whole object,
    // so a key that is extra or missing on either side fails.
    EXPECT_EQ(ValuesOf(ReadConfigValues("")), defaults);
    for (const QJsonValue& entry : table["cases"].toArray()) {
        const QJsonObject c = entry.toObject();
        // Wraps the case's <main> contents in a real-looking file: a UTF-8 byte-order mark, an XML
        // declaration, CRLF line ends and leading blanks. The reader must get past all of these
        // before it reaches the values.
        const std::string text = "\xEF\xBB\xBF<?xml version=\"1.0\" encoding=\"utf-8\"?>\r\n"
                                 " <config>\r\n        <main>" +
                                 c["main"].toString().toStdString() + "</main>\r\n</config>\r\n";
        // A case lists only the values it changes and every other key is expected at its default.
        // So a stray change to an unrelated field also fails.
        QJsonObject want = defaults;
        const QJsonObject changes = c["want"].toObject();
        for (auto it = changes.begin(); it != changes.end(); ++it)
            want[it.key()] = it.value();
        const QJsonObject got = ValuesOf(ReadConfigValues(text));
        // Checks key by key rather than as one object, so a failure names both the case and the
        // key.
        for (auto it = want.begin(); it != want.end(); ++it)
            EXPECT_EQ(got[it.key()], it.value())
                << c["name"].toString().toStdString() << ": " << it.key().toStdString();
    }
}

TEST(FlashPageTest, ReadsBackWhatThePublisherWrote) {
    struct Case {
        const char* title;
        const char* shown; // the page's title: blanks at both ends gone
        bool border, custom;
        Colour colour;
        int width, height;
    };
    const Case cases[] = {
        {"", "", true, false, 0x000000, 480, 360},
        {"  My <b>tour</b>  ", "My <b>tour</b>", false, false, 0xFF0000, 480, 360}, // blue
        {"Wide", "Wide", true, true, 0x00FF00, 800, 450},
    };
    for (const Case& c : cases) {
        // Fresh options for each case, so the custom size of the third case cannot leak into
        // another. Cases without a custom size expect 480 x 360.
        OptionSet o = StartOptions("/tmp");
        o.htmlTitle = c.title;
        o.blackBorder = c.border;
        if (c.custom) {
            o.htmlCustomSize = true;
            o.customWidth = "800";
            o.customHeight = "450";
        }
        const PublishValues values = DerivePublishValues(o, "/m/tour.flv", "/site/index.html");
        // HtmlPage writes the Flash page and ReadFlashPage parses it back. The result tests false
        // when the text is not such a page.
        const auto page = ReadFlashPage(HtmlPage(values, c.colour));
        ASSERT_TRUE(page) << c.title;
        EXPECT_EQ(page->title, c.shown);
        EXPECT_EQ(page->width, c.width);
        EXPECT_EQ(page->height, c.height);
        EXPECT_EQ(page->border, c.border);
        EXPECT_EQ(page->colour, c.colour == 0xFF0000 ? "0000FF"
                                : c.colour == 0      ? "000000"
                                                     : "00FF00");
    }
    // Our own pages do not show orbview.swf: choosing one by mistake is caught.
    const FlashPage flash;
    // None of these three texts shows orbview.swf, so each read must fail.
    EXPECT_FALSE(ReadFlashPage(Html5PageText(flash, "tour.mp4")));
    EXPECT_FALSE(ReadFlashPage(SelectorPageText(flash, "index.html", "index-html5.html")));
    EXPECT_FALSE(ReadFlashPage("<html>no viewer</html>"));
}

TEST(Html5PagesTest, NamesAreEscapedWhereTheyStand) {
    FlashPage flash;
    flash.title = "T";
    // The movie name holds an ampersand, blanks and quotes. In the attribute it takes HTML
    // entities; in the href the blank and quotes are percent-encoded and the ampersand becomes an
    // entity.
    const std::string page = Html5PageText(flash, "a&b \"c\".mp4");
    EXPECT_NE(page.find("data-movie=\"a&amp;b &quot;c&quot;.mp4\""), std::string::npos);
    EXPECT_NE(page.find("href=\"./a&amp;b%20%22c%22.mp4\""), std::string::npos);
    EXPECT_NE(page.find("name=\"viewport\""), std::string::npos);
    // Inside the script the names are percent-encoded down to < and /, so a name such as
    // "x</script>" cannot end the script element early.
    const std::string selector = SelectorPageText(flash, "my \"page\".html", "x</script>.html");
    EXPECT_NE(selector.find("location.replace(flash ? \"./my%20%22page%22.html\" : "
                            "\"./x%3C%2Fscript%3E.html\")"),
              std::string::npos)
        << selector;
}

// The selector's links for visitors without script stand out from any page colour by at least
// 4.5:1, the contrast that small text needs: dark, light and the mid greys where neither black
// nor white text clears it by much. (That the links take the body's text colour is seen in the
// browser test.)
TEST(Html5PagesTest, SelectorLinksAreReadableOnAnyPageColour) {
    // Linearises each sRGB channel: below 0.04045 it is divided by 12.92, otherwise
    // ((c+0.055)/1.055)^2.4. It then weights the channels 0.2126, 0.7152, 0.0722. For "808080", c
    // is 128/255, about 0.502, which gives about 0.216.
    const auto luminance = [](const std::string& rrggbb) {
        double sum = 0;
        const double weights[] = {0.2126, 0.7152, 0.0722};
        for (int k = 0; k < 3; ++k) {
            const double c = std::stoi(rrggbb.substr(std::size_t(2 * k), 2), nullptr, 16) / 255.0;
            sum += weights[k] * (c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4));
        }
        return sum;
    };
    // The mid greys sit where the choice of text colour is close. For "777777" (luminance about
    // 0.185), white gives 1.05/0.235, about 4.48, which is too low. Black gives about 4.69, so the
    // link must be dark there.
    for (const char* colour : {"000000", "FFFFFF", "0000FF", "FF0000", "00FF00", "767676", "777777",
                               "808080", "336699"}) {
        FlashPage flash;
        flash.colour = colour;
        const std::string page = SelectorPageText(flash, "index.html", "index-html5.html");
        // Takes the first "; color: #" in the page and reads the six hex digits after it as the
        // link colour. This relies on the selector writing its colour in exactly that form.
        const std::string key = "; color: #";
        const std::size_t at = page.find(key);
        ASSERT_NE(at, std::string::npos) << page;
        const double a = luminance(colour), b = luminance(page.substr(at + key.size(), 6));
        // The ratio is (lighter + 0.05) / (darker + 0.05). Black on white gives 1.05 / 0.05 = 21.
        EXPECT_GE((std::max(a, b) + 0.05) / (std::min(a, b) + 0.05), 4.5) << colour;
    }
}

TEST(SiteNamesTest, PagesAndMovies) {
    const std::pair<const char*, const char*> pages[] = {{"index.html", "index"},
                                                         {"tour.page.htm", "tour.page"},
                                                         {"page", "page"},
                                                         {".html", ".html"}};
    // The base is the name without its last extension. "tour.page.htm" keeps "tour.page". A name
    // with no extension, or one that is only ".html", is kept whole.
    for (const auto& [page, base] : pages) {
        EXPECT_EQ(Html5PageName(page), std::string(base) + "-html5.html");
        EXPECT_EQ(SelectorPageName(page), std::string(base) + "-select.html");
    }
    struct Movie {
        const char* name;
        MovieForm form;
        const char* mp4;
    };
    // The extension is replaced by .mp4. A lower-case .mp4 that is copied is the same file and is
    // used as is. "tour.MP4" must be encoded, and its name differs from "tour.mp4" only by case,
    // so it gets "-html5" to keep the output from landing on the input.
    const Movie movies[] = {
        {"tour.flv", MovieForm::Encode, "tour.mp4"},
        {"tour.f4v", MovieForm::Copy, "tour.mp4"},
        {"tour.mp4", MovieForm::Copy, "tour.mp4"},         // used where it is
        {"tour.MP4", MovieForm::Encode, "tour-html5.mp4"}, // never converted onto itself
        {"a.b.flv", MovieForm::Repackage, "a.b.mp4"},
        {"noext", MovieForm::Repackage, "noext.mp4"},
    };
    for (const Movie& m : movies)
        EXPECT_EQ(Mp4Name(m.name, m.form), m.mp4) << m.name;
}

TEST(MovieFormTest, EveryBrowserGetsH264InMp4) {
    // The defaults describe a movie every browser plays: index in front, a common profile and 3840
    // x 1920. Each row overrides only what it tests.
    struct Case {
        Container container;
        VideoCodec video;
        AudioCodec audio;
        MovieForm form;
        bool indexLast = false;
        int width = 3840;
        int height = 1920;
        bool commonProfile = true;
    };
    // In these rows, Copy needs MP4 with H.264, AAC or no audio, the index in front, a common
    // profile, and a picture within 4096 x 2048. An index at the end or other audio means
    // repackaging, other video means encoding, and no video means Unusable.
    const Case cases[] = {
        {Container::Mp4, VideoCodec::H264, AudioCodec::Aac, MovieForm::Copy},
        {Container::Mp4, VideoCodec::H264, AudioCodec::Aac, MovieForm::Repackage, true},
        {Container::Mp4, VideoCodec::H264, AudioCodec::None, MovieForm::Copy},
        {Container::Mp4, VideoCodec::H264, AudioCodec::Other, MovieForm::Repackage},
        {Container::Flv, VideoCodec::H264, AudioCodec::Aac, MovieForm::Repackage},
        {Container::Flv, VideoCodec::H264, AudioCodec::Mp3, MovieForm::Repackage},
        {Container::Flv, VideoCodec::SorensonSpark, AudioCodec::Mp3, MovieForm::Encode},
        {Container::Flv, VideoCodec::Vp6, AudioCodec::Mp3, MovieForm::Encode},
        {Container::Mp4, VideoCodec::Other, AudioCodec::Aac, MovieForm::Encode},
        // A camera's H.265, High 10 or a picture larger than phones decode is made playable.
        {Container::Mp4, VideoCodec::H265, AudioCodec::Aac, MovieForm::Encode},
        {Container::Mp4, VideoCodec::H264, AudioCodec::Aac, MovieForm::Encode, false, 3840, 1920,
         false},
        {Container::Mp4, VideoCodec::H264, AudioCodec::Aac, MovieForm::Encode, false, 5760, 2880},
        {Container::Mp4, VideoCodec::H264, AudioCodec::Aac, MovieForm::Encode, false, 3840, 3840},
        {Container::Mp4, VideoCodec::H264, AudioCodec::Aac, MovieForm::Copy, false, 4096, 2048},
        {Container::Flv, VideoCodec::None, AudioCodec::Mp3, MovieForm::Unusable},
        {Container::Unknown, VideoCodec::None, AudioCodec::None, MovieForm::Unusable},
    };
    for (const Case& c : cases) {
        MovieHead head;
        head.container = c.container;
        head.video = c.video;
        head.audio = c.audio;
        head.width = c.width;
        head.height = c.height;
        head.indexLast = c.indexLast;
        head.commonProfile = c.commonProfile;
        // The enums print as integers, so a failing row is found by its numbers.
        EXPECT_EQ(ChooseMovieForm(head), c.form)
            << int(c.container) << " " << int(c.video) << " " << int(c.audio) << " " << c.indexLast
            << " " << c.width << "x" << c.height << " " << c.commonProfile;
    }
}

// The converted picture: one eye of a stereo movie, at most 4096 x 2048, even sizes.
TEST(MovieFormTest, ConvertedPictureIsOneEyeThatEveryPhoneDraws) {
    using moviefile::StereoLayout;
    struct Case {
        int width, height;
        StereoLayout stereo;
        media::PictureChange change;
    } const cases[] = {
        {3840, 1920, StereoLayout::Mono, {0, 0, 0, 0}},
        {5760, 2880, StereoLayout::Mono, {0, 0, 4096, 2048}},
        {7680, 3840, StereoLayout::Mono, {0, 0, 4096, 2048}},
        {5760, 5760, StereoLayout::TopBottom, {0, 2880, 4096, 2048}},
        {3840, 3840, StereoLayout::TopBottom, {0, 1920, 3840, 1920}},
        {7680, 1920, StereoLayout::LeftRight, {3840, 0, 3840, 1920}},
        {8000, 2000, StereoLayout::Mono, {0, 0, 4096, 1024}},
        {4097, 2049, StereoLayout::Mono, {0, 0, 4094, 2048}},
        {0, 0, StereoLayout::TopBottom, {0, 0, 0, 0}},
    };
    for (const Case& c : cases) {
        MovieHead head;
        head.width = c.width;
        head.height = c.height;
        head.spherical.stereo = c.stereo;
        const media::PictureChange p = WebPicture(head);
        EXPECT_EQ(
            (std::array{p.cropRight, p.cropBottom, p.width, p.height}),
            (std::array{c.change.cropRight, c.change.cropBottom, c.change.width, c.change.height}))
            << c.width << "x" << c.height << " " << int(c.stereo);
    }
}

TEST(MovieHeadTest, FlvTagsAndDamagedBytes) {
    // FLV header, then: onMetaData with width 640 and height 320, a VP6 video tag, an MP3 tag.
    auto tag = [](int type, const std::string& data) {
        std::string t;
        t += char(type);
        t += char(data.size() >> 16);
        t += char(data.size() >> 8);
        t += char(data.size());
        t += std::string(7, '\0');
        return t + data + std::string(4, '\0');
    };
    // One named AMF number: a two-byte name length, the name, the number marker 0, then the
    // double's eight bytes, most significant first.
    auto number = [](const std::string& key, double v) {
        std::string s = std::string(1, '\0') + char(key.size()) + key + '\0';
        const auto bits = std::bit_cast<uint64_t>(v);
        for (int i = 7; i >= 0; --i)
            s += char(bits >> (8 * i));
        return s;
    };
    const std::string header = std::string("FLV\x01\x05\0\0\0\x09", 9) + std::string(4, '\0');
    // The script tag holds the string "onMetaData" followed by an array of two entries, width and
    // height.
    const std::string meta = std::string("\x02\0\x0AonMetaData\x08\0\0\0\x02", 18) +
                             number("width", 640) + number("height", 320);
    const std::string flv = header + tag(18, meta) + tag(9, "\x14") + tag(8, "\x2F");
    const MovieHead head = ReadFlvHead(flv);
    EXPECT_EQ(head.container, Container::Flv);
    EXPECT_EQ(head.video, VideoCodec::Vp6);
    EXPECT_EQ(head.audio, AudioCodec::Mp3);
    EXPECT_EQ(head.width, 640);
    EXPECT_EQ(head.height, 320);
    // Cut anywhere, the reading stops without reading past the end.
    for (size_t n = 0; n < flv.size(); ++n)
        ReadFlvHead(flv.substr(0, n));
    EXPECT_EQ(moviefile::MovieKindOf("not a movie at all"), Container::Unknown);
    // An index box whose sizes lie is read no further than it goes.
    EXPECT_EQ(ReadMp4Moov(std::string("\0\0\0\xFFtrak\0\0\0\x08", 12)).video, VideoCodec::None);
}

// The time left, from the pace so far: only once the estimate is steady, never below a second.
TEST(ProgressTextTest, TimeLeftFromThePaceSoFar) {
    const struct {
        double fraction, elapsed;
        const char* text;
    } cases[] = {
        {0.0, 10, "0%"},
        {0.005, 10, "0%"},
        {0.5, 1, "50%"},
        {0.5, 30, "50%, about 30 s left"},
        {0.25, 40, "25%, about 2 min 0 s left"},
        {0.1, 500, "10%, about 1 h 15 min left"},
        {0.999, 100, "99%, about 1 s left"},
        {1.0, 100, "100%"},
        {1.5, 100, "100%"},
    };
    // The time left is elapsed x (1 - fraction) / fraction. For 0.25 after 40 s that is 120 s,
    // shown as "2 min 0 s"; for 0.1 after 500 s it is 4500 s, shown as "1 h 15 min". At 0.005, or
    // after only 1 s, no time is shown. The percent is truncated, so 0.999 shows as 99%, and its
    // 0.1 s left rises to 1 s. A fraction of 1 or more shows a bare "100%".
    for (const auto& c : cases)
        EXPECT_EQ(ProgressText(c.fraction, c.elapsed), c.text) << c.fraction << " " << c.elapsed;
}
