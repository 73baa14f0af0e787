/*
 * Checks the options file in both directions: FormatOptionsFile writes an OptionSet as a two-line
 * header followed by one tag line per stored option, each line ending in CRLF, and
 * ApplyOptionsText reads such text onto an existing OptionSet. ApplyOptionsText takes a working
 * folder, which fills any load or save folder left empty. The helpers build a state with every
 * stored option moved off its start value, matching the golden full.ini, and load text onto a
 * chosen start state. The cases cover byte-exact output, round trips, options the file leaves
 * alone, how TagValue finds a tag, number ranges, colours and text encodings.
 */
#include "options/OptionsFile.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>

using namespace veltrona;

namespace {

// The working folder handed to ApplyOptionsText; a LOADDIR or SAVEDIR that is empty or only blanks
// loads back as this path.
const std::string kCwd = "/work/here";

// Reads in binary mode so the CRLF line ends reach the byte-for-byte comparisons unchanged. A
// missing file fails the EXPECT but still yields an empty string, so the calling test goes on and
// reports its own mismatch as well.
std::string ReadData(const std::string& name) {
    std::ifstream in(std::string(VELTRONA_TEST_DATA) + "/options/" + name, std::ios::binary);
    EXPECT_TRUE(in) << name;
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Every stored option away from its start value; the one written in tests/data/options/full.ini.
OptionSet FullState() {
    // Starting from StartOptions(kCwd) keeps the fields the file does not hold at their start
    // values, so a loaded file can compare equal to the whole struct.
    OptionSet o = StartOptions(kCwd);
    o.windowSize = 13;
    o.smoothFilter = true;
    o.showControls = false;
    o.zoomValue = 10;
    o.yawValue = 13;
    o.pitchValue = 8;
    o.verticalLimit = 13;
    o.audioVolume = 11;
    o.htmlBgColor = 0x12AB34;
    o.htmlTitle = "Harbour tour A/B  at dusk";
    // A whole number, because writing rounds the buffering time; "45" therefore survives the round
    // trip unchanged.
    o.bufferingTime = "45";
    o.blackBorder = false;
    o.viewMode = 2;
    o.panningMode = 2;
    o.blackAreaColor = 0xFF8000;
    o.flashPlayer = 4;
    o.optimize = 3;
    o.htmlQuality = 4;
    // Off is written as 0, which is what full.ini holds for TOOLTIPHELP.
    o.tooltipHelp = TooltipState::Off;
    o.audioPanning = 6;
    o.zoomMax = 180;
    o.loadDir = "/home/user/movies";
    o.saveDir = "/srv/www/tour page";
    return o;
}

// Applies the text onto a copy of start and returns that copy. The start state matters for options
// the file does not hold and for group values outside their group. Empty folders take kCwd rather
// than "/start", so a test can tell a fallback apart from a kept value.
OptionSet Loaded(const std::string& text, OptionSet start = StartOptions("/start")) {
    ApplyOptionsText(text, start, kCwd);
    return start;
}

// The two header lines, each ending in CRLF, that begin every formatted file.
std::string Header() {
    return "Generatad by Veltrona Flash Internet Publisher, d'not edit!\r\n"
           "------------------------------------------------\r\n";
}

} // namespace

TEST(OptionsFile, WritesTheGoldenFileByteForByte) {
    // Any change to the tag order, line ends or value format breaks this exact comparison with the
    // golden file.
    EXPECT_EQ(FormatOptionsFile(FullState()), ReadData("full.ini"));
}

// Each expected block begins with CRLF, so it must start a line. Example from the start values:
// window 4, zoom 9, buffering 30, zoom max 130, and both folders equal to the folder passed to
// StartOptions.
TEST(OptionsFile, StartValuesWriteTheKnownLines) {
    const std::string text = FormatOptionsFile(StartOptions("/home/me"));
    EXPECT_EQ(text.substr(0, Header().size()), Header());
    for (const char* line :
         {"\r\n<WINDOW>4</WINDOW>\r\n<SMOOTH>0</SMOOTH>\r\n<CONTROLS>1</CONTROLS>\r\n<ZOOM>9</"
          "ZOOM>\r\n",
          "\r\n<HTMLBGCOLOR>000000</HTMLBGCOLOR>\r\n<HTMLTITLE></HTMLTITLE>\r\n",
          "\r\n<STARTBUFFERINGTIME>30</STARTBUFFERINGTIME>\r\n",
          "\r\n<FLASHPLAYER>1</FLASHPLAYER>\r\n<OPTIMIZE>2</OPTIMIZE>\r\n<HTML_QUALITY>3</"
          "HTML_QUALITY>"
          "\r\n<TOOLTIPHELP>1</TOOLTIPHELP>\r\n<BALANCE>1</BALANCE>\r\n<ZOOMMAX>130</ZOOMMAX>\r\n",
          "\r\n<LOADDIR>/home/me</LOADDIR>\r\n<SAVEDIR>/home/me</SAVEDIR>\r\n"})
        EXPECT_NE(text.find(line), std::string::npos) << line;
    // With both additions off, the SAVEDIR line is the last one in the file.
    EXPECT_TRUE(text.ends_with("\r\n<SAVEDIR>/home/me</SAVEDIR>\r\n"));
}

TEST(OptionsFile, FullStateComesBackWhole) {
    EXPECT_EQ(Loaded(FormatOptionsFile(FullState())), FullState());
    // The golden file is loaded over StartOptions("/start") yet equals a state built on kCwd, so
    // the file overwrites every stored option, the folders included.
    EXPECT_EQ(Loaded(ReadData("full.ini")), FullState());
    const OptionSet start = StartOptions(kCwd);
    EXPECT_EQ(Loaded(FormatOptionsFile(start)), start);
}

// The lines of the additions (the emulator, then the HTML5 page) follow the 25 lines, each only
// when on; a file without them (every file saved with them off, and older files) loads them off.
TEST(OptionsFile, AdditionLinesOnlyWhenOn) {
    const struct {
        bool emulator;
        bool html5;
        const char* lines;
    } cases[] = {{false, false, ""},
                 {true, false, "<EMULATOR>1</EMULATOR>\r\n"},
                 {false, true, "<HTML5>1</HTML5>\r\n"},
                 {true, true, "<EMULATOR>1</EMULATOR>\r\n<HTML5>1</HTML5>\r\n"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.lines);
        OptionSet on = FullState();
        on.includeEmulator = c.emulator;
        on.includeHtml5 = c.html5;
        // The addition lines come only after the whole of full.ini, in the order emulator then
        // HTML5.
        EXPECT_EQ(FormatOptionsFile(on), ReadData("full.ini") + c.lines);
        EXPECT_EQ(Loaded(FormatOptionsFile(on)), on);
        // Loading a file without the addition lines over a state that has them on turns both off;
        // a missing addition line is not left as it was.
        const OptionSet fromOld = Loaded(ReadData("full.ini"), on);
        EXPECT_FALSE(fromOld.includeEmulator);
        EXPECT_FALSE(fromOld.includeHtml5);
    }
}

// Custom size, manual limit and movie path are not in the file, so loading keeps whatever the
// start state held.
TEST(OptionsFile, LeavesOptionsItDoesNotHold) {
    OptionSet start = StartOptions("/start");
    start.htmlCustomSize = true;
    start.customWidth = "640";
    start.customHeight = "480";
    start.manualLimit = "75";
    start.moviePath = "/m/tour.flv";
    const OptionSet loaded = Loaded(ReadData("full.ini"), start);
    EXPECT_TRUE(loaded.htmlCustomSize);
    EXPECT_EQ(loaded.customWidth, "640");
    EXPECT_EQ(loaded.customHeight, "480");
    EXPECT_EQ(loaded.manualLimit, "75");
    EXPECT_EQ(loaded.moviePath, "/m/tour.flv");
}

// flashPlayer is set to 3 so the test can show the group being reset to 1 rather than kept. A
// missing tag loads the same as an empty value: lists 0, boxes off, texts empty, folders kCwd.
TEST(OptionsFile, HeaderOnlyFileGivesTheEmptyTextState) {
    OptionSet start = FullState();
    start.flashPlayer = 3;
    const OptionSet o = Loaded(ReadData("header-only.ini"), start);
    OptionSet expected = start;
    expected.windowSize = expected.zoomValue = expected.yawValue = 0;
    expected.pitchValue = expected.verticalLimit = expected.audioVolume = 0;
    expected.smoothFilter = expected.showControls = expected.blackBorder = false;
    expected.htmlBgColor = expected.blackAreaColor = 0;
    expected.htmlTitle = expected.bufferingTime = "";
    // These three options turn a 0 into 1, just as an explicit 0 does in NumbersOutsideTheirRange.
    expected.viewMode = expected.panningMode = expected.audioPanning = 1;
    // A group value of 0 selects the first item of the group.
    expected.flashPlayer = expected.optimize = expected.htmlQuality = 1;
    expected.tooltipHelp = TooltipState::Off;
    // A zoom limit of 0 falls back to 130.
    expected.zoomMax = 130;
    expected.loadDir = expected.saveDir = kCwd;
    EXPECT_EQ(o, expected);
    // An empty file and one that is not an options file at all load the same.
    EXPECT_EQ(Loaded("", start), expected);
    // A byte order mark followed by text with no tags loads the same as the header-only file.
    EXPECT_EQ(Loaded("\xEF\xBB\xBFwhatever\r\n", start), expected);
}

// Blanks at the ends of a text are removed on load, while inner blanks are kept. A folder that is
// empty or all blanks loads as kCwd. Characters such as <, > and &, UTF-8 text and a backslash
// path come back unchanged.
TEST(OptionsFile, TextsComeBackAsWritten) {
    const struct {
        const char* title;
        const char* loadDir;
        const char* saveDir;
        const char* titleBack;
        const char* loadBack;
        const char* saveBack;
    } cases[] = {
        {"A/B", "/home/user/movies", "/", "A/B", "/home/user/movies", "/"},
        {"  two  inner  blanks  ", " /a b/ ", "   ", "two  inner  blanks", "/a b/", kCwd.c_str()},
        {"http://example.com/x?a=1&b=<2>", "", "//server/share", "http://example.com/x?a=1&b=<2>",
         kCwd.c_str(), "//server/share"},
        {"Gr\xC3\xBC\xC3\x9F"
         "e",
         "/d/\xC3\xA9t\xC3\xA9", "C:\\Tours",
         "Gr\xC3\xBC\xC3\x9F"
         "e",
         "/d/\xC3\xA9t\xC3\xA9", "C:\\Tours"},
    };
    for (const auto& c : cases) {
        OptionSet o = StartOptions("/x");
        o.htmlTitle = c.title;
        o.loadDir = c.loadDir;
        o.saveDir = c.saveDir;
        const OptionSet back = Loaded(FormatOptionsFile(o));
        EXPECT_EQ(back.htmlTitle, c.titleBack) << c.title;
        EXPECT_EQ(back.loadDir, c.loadBack) << c.loadDir;
        EXPECT_EQ(back.saveDir, c.saveBack) << c.saveDir;
    }
}

// The typed text is written as its leading number, rounded half to even: 2.5 gives 2, 3.5 gives 4
// and -7.6 gives -8. " 12sec" gives 12, "0030" gives 30, and text with no number gives 0.
TEST(OptionsFile, BufferingTimeIsWrittenAsItsRoundedNumber) {
    const struct {
        const char* typed;
        const char* written;
    } cases[] = {{"2.5", "2"},     {"3.5", "4"},   {"abc", "0"},  {"", "0"},
                 {" 12sec", "12"}, {"-7.6", "-8"}, {"0030", "30"}};
    for (const auto& c : cases) {
        OptionSet o = StartOptions("/x");
        o.bufferingTime = c.typed;
        const std::string text = FormatOptionsFile(o);
        EXPECT_NE(text.find(std::string("<STARTBUFFERINGTIME>") + c.written + "</"),
                  std::string::npos)
            << c.typed;
        // Loading the written line gives back the rounded digits as text.
        EXPECT_EQ(Loaded(text).bufferingTime, c.written) << c.typed;
    }
    // Read back as text, blanks at the ends removed, not re-formatted.
    EXPECT_EQ(Loaded("<STARTBUFFERINGTIME> 2.5 x </STARTBUFFERINGTIME>").bufferingTime, "2.5 x");
}

// A colour is written as six uppercase hex digits of the held value. Bits above the low 24 are
// dropped, so 0xFF123456 is written as 123456 and loads as 0x123456.
TEST(OptionsFile, ColoursAreSixHexDigitsBlueGreenRed) {
    const struct {
        Colour held;
        const char* written;
    } cases[] = {{0x0000FF, "0000FF"}, {0xFF0000, "FF0000"}, {0, "000000"},
                 {0xFFFFFF, "FFFFFF"}, {0x0A0B0C, "0A0B0C"}, {0xFF123456, "123456"}};
    for (const auto& c : cases) {
        OptionSet o = StartOptions("/x");
        o.htmlBgColor = c.held;
        o.blackAreaColor = c.held;
        const std::string text = FormatOptionsFile(o);
        EXPECT_NE(text.find(std::string("<HTMLBGCOLOR>") + c.written + "</"), std::string::npos);
        EXPECT_NE(text.find(std::string("<BLACKAREACOLOR>") + c.written + "</"), std::string::npos);
        EXPECT_EQ(Loaded(text).htmlBgColor, c.held & 0xFFFFFF) << c.written;
        EXPECT_EQ(Loaded(text).blackAreaColor, c.held & 0xFFFFFF) << c.written;
    }
    // MakeColour puts red in the low byte, so pure red is held and written as 0000FF.
    EXPECT_EQ(MakeColour(255, 0, 0), 0x0000FFu); // pure red is 0000FF in the file
    EXPECT_EQ(Loaded("<HTMLBGCOLOR>FFFFFF</HTMLBGCOLOR>").htmlBgColor, 16777215u);
    // Hex digits are read in either case.
    EXPECT_EQ(Loaded("<HTMLBGCOLOR>ffffff</HTMLBGCOLOR>").htmlBgColor, 16777215u);
    // Eight digits load, with the top byte masked off.
    EXPECT_EQ(Loaded("<HTMLBGCOLOR>FFFFFFFF</HTMLBGCOLOR>").htmlBgColor, 16777215u);
    // A negative number and a text that is not hex both load as 0.
    EXPECT_EQ(Loaded("<HTMLBGCOLOR>-1</HTMLBGCOLOR>").htmlBgColor, 0u);
    EXPECT_EQ(Loaded("<BLACKAREACOLOR>zz</BLACKAREACOLOR>").blackAreaColor, 0u);
}

// reordered.ini holds the tags in another order than the writer uses. Each value is still found,
// and inner double blanks in the title are kept.
TEST(OptionsFile, TagsAreFoundAnywhereInAnyOrder) {
    OptionSet expected = StartOptions(kCwd);
    expected.windowSize = 7;
    expected.zoomValue = 3;
    expected.yawValue = 2;
    expected.htmlTitle = "Lake  view";
    expected.flashPlayer = 2;
    expected.htmlBgColor = MakeColour(255, 0, 0);
    expected.blackAreaColor = 16777215;
    expected.smoothFilter = true;
    expected.loadDir = "/home/u/in";
    expected.saveDir = "/var/tmp/out";
    EXPECT_EQ(Loaded(ReadData("reordered.ini")), expected);
}

// TagValue takes the first line where the exact, case-sensitive tag opens the line after blanks,
// or follows a closing tag with only blanks between. The value runs to the last closing tag on
// that line, or to the end of the line if there is none. Text after the closing tag is ignored,
// and no match gives an empty string.
TEST(OptionsFile, EachOptionIsReadFromTheLineThatBeginsWithItsTag) {
    const struct {
        const char* text;
        const char* value;
    } cases[] = {
        {"<ZOOM>3</ZOOM>", "3"},
        {"  <ZOOM>3</ZOOM>  // note", "3"},
        {"<ZOOM>3</ZOOM>\r\n<ZOOM>5</ZOOM>", "3"}, // the first place counts
        {"<YAW>1</YAW> <ZOOM>4</ZOOM>", "4"},      // hand-made: one option after another
        {"<ZOOM>6\r\n<YAW>1</YAW>", "6"},          // no closing tag: to the end of the line
        {"<ZOOM>1<ZOOM>2</ZOOM>", "1<ZOOM>2"},
        {"<ZOOM>a</ZOOM>b</ZOOM>", "a</ZOOM>b"}, // to the last closing tag of the line
        {"<ZOOM></ZOOM>", ""},
        {"x<ZOOM>3</ZOOM>", ""},             // not at the start of a line
        {"<YAW>1</YAW>x<ZOOM>3</ZOOM>", ""}, // nor right after an option
        {"<TITLE>a <ZOOM>3</ZOOM></TITLE>", ""},
        {"<zoom>7</zoom>", ""},       // case matters
        {"<ZOOMMAX>9</ZOOMMAX>", ""}, // another tag that starts alike
        {"<ZOOM >8</ZOOM>", ""},
        {"", ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(TagValue(c.text, "ZOOM"), c.value) << c.text;
}

// Texts holding the tags of other options, or a broken closing tag, round-trip whole. Formatting
// the loaded state again gives the same bytes, so writing and reading stay inverse for such texts.
TEST(OptionsFile, TagsInsideTextsStayPartOfTheText) {
    // A title that holds the tags of other options sets none of them, and comes back whole.
    const char* const titles[] = {
        "Sale A</HTMLTITLE>B <SAVEDIR>/etc <FLASHPLAYER>4",
        "</HTMLTITLE><FLASHPLAYER>4</FLASHPLAYER>",
        "a</HTMLTITLE",
        "<WINDOW>1</WINDOW>",
    };
    for (const char* title : titles) {
        OptionSet o = FullState();
        o.htmlTitle = title;
        // The same texts also go into a folder path, so the check covers more than the title
        // field.
        o.loadDir = std::string("/in/") + title;
        const OptionSet back = Loaded(FormatOptionsFile(o));
        EXPECT_EQ(back, o) << title;
        EXPECT_EQ(FormatOptionsFile(back), FormatOptionsFile(o)) << title;
    }
}

// A title that is valid UTF-8, with or without a leading byte order mark, loads unchanged. A title
// that is not valid UTF-8 is read as Latin-1, each byte becoming one character, and is then
// written out in UTF-8.
TEST(OptionsFile, OlderLatin1FilesAreReadAsLatin1AndSavedAsUtf8) {
    const struct {
        const char* bytes;
        const char* title;
    } cases[] = {
        {"<HTMLTITLE>Caf\xE9</HTMLTITLE>", "Caf\xC3\xA9"},                 // Latin-1
        {"<HTMLTITLE>Caf\xC3\xA9</HTMLTITLE>", "Caf\xC3\xA9"},             // UTF-8 unchanged
        {"\xEF\xBB\xBF<HTMLTITLE>Caf\xC3\xA9</HTMLTITLE>", "Caf\xC3\xA9"}, // mark passed over
        {"<HTMLTITLE>\xC0\xAF \xED\xA0\x80</HTMLTITLE>",
         "\xC3\x80\xC2\xAF \xC3\xAD\xC2\xA0\xC2\x80"},
    };
    for (const auto& c : cases) {
        const OptionSet o = Loaded(c.bytes);
        EXPECT_EQ(o.htmlTitle, c.title) << c.bytes;
        EXPECT_NE(FormatOptionsFile(o).find(std::string("<HTMLTITLE>") + c.title + "</"),
                  std::string::npos);
    }
}

// Lowering every capital letter leaves no tag that matches, so the load equals that of a
// header-only file.
TEST(OptionsFile, LowerCaseTagsAreNotFound) {
    std::string text = FormatOptionsFile(FullState());
    for (char& ch : text)
        if (ch >= 'A' && ch <= 'Z')
            ch = static_cast<char>(ch - 'A' + 'a');
    EXPECT_EQ(Loaded(text), Loaded(ReadData("header-only.ini")));
}

// Rules shown by the rows: a list value outside its range, negative, or overflowing int leaves no
// selection (0). A fraction rounds half to even, so 2.5 gives 2 and 3.5 gives 4. A leading number
// is taken from " 5 x".
TEST(OptionsFile, NumbersOutsideTheirRange) {
    // Each row: the text of one tag, and the value it leaves in its option.
    const struct {
        const char* text;
        // A pointer to an int member, so one loop can check different fields of the loaded state.
        int OptionSet::*field;
        int expected;
    } cases[] = {
        {"<WINDOW>13</WINDOW>", &OptionSet::windowSize, 13},
        {"<WINDOW>14</WINDOW>", &OptionSet::windowSize, 0},
        {"<WINDOW>-1</WINDOW>", &OptionSet::windowSize, 0},
        {"<WINDOW>0</WINDOW>", &OptionSet::windowSize, 0},
        {"<WINDOW>2.5</WINDOW>", &OptionSet::windowSize, 2},
        {"<WINDOW>3.5</WINDOW>", &OptionSet::windowSize, 4},
        {"<WINDOW> 5 x</WINDOW>", &OptionSet::windowSize, 5},
        {"<WINDOW>99999999999999999999</WINDOW>", &OptionSet::windowSize, 0},
        {"<ZOOM>10</ZOOM><ZOOMMAX>500</ZOOMMAX>", &OptionSet::zoomValue, 10},
        {"<ZOOM>11</ZOOM><ZOOMMAX>500</ZOOMMAX>", &OptionSet::zoomValue, 0}, // list built from 130
        {"<YAW>13</YAW>", &OptionSet::yawValue, 13},
        {"<YAW>14</YAW>", &OptionSet::yawValue, 0},
        {"<PITCH>8</PITCH>", &OptionSet::pitchValue, 8},
        {"<PITCH>9</PITCH>", &OptionSet::pitchValue, 0},
        {"<TILT>14</TILT>", &OptionSet::verticalLimit, 0},
        {"<AUDIO>11</AUDIO>", &OptionSet::audioVolume, 11},
        {"<AUDIO>12</AUDIO>", &OptionSet::audioVolume, 0},
        {"<VIEWMODE>0</VIEWMODE>", &OptionSet::viewMode, 1},
        {"<VIEWMODE>2</VIEWMODE>", &OptionSet::viewMode, 2},
        {"<VIEWMODE>3</VIEWMODE>", &OptionSet::viewMode, 0},
        {"<VIEWMODE>-2</VIEWMODE>", &OptionSet::viewMode, 0},
        {"<PANNINGMODE>0</PANNINGMODE>", &OptionSet::panningMode, 1},
        {"<PANNINGMODE>3</PANNINGMODE>", &OptionSet::panningMode, 0},
        {"<BALANCE>0</BALANCE>", &OptionSet::audioPanning, 1},
        {"<BALANCE>6</BALANCE>", &OptionSet::audioPanning, 6},
        {"<BALANCE>7</BALANCE>", &OptionSet::audioPanning, 0},
        {"<ZOOMMAX>0</ZOOMMAX>", &OptionSet::zoomMax, 130},
        {"<ZOOMMAX>-5</ZOOMMAX>", &OptionSet::zoomMax, 130},
        {"<ZOOMMAX>1</ZOOMMAX>", &OptionSet::zoomMax, 1},
        {"<ZOOMMAX>250</ZOOMMAX>", &OptionSet::zoomMax, 250},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Loaded(c.text).*(c.field), c.expected) << c.text;
    // TooltipHelp is on only for 1, and is saved as 1 or 0.
    EXPECT_EQ(Loaded("<TOOLTIPHELP>1</TOOLTIPHELP>").tooltipHelp, TooltipState::On);
    // Only 1 turns the tooltips on; any other number loads as Off, and Off is saved as 0.
    EXPECT_EQ(Loaded("<TOOLTIPHELP>2</TOOLTIPHELP>").tooltipHelp, TooltipState::Off);
    EXPECT_NE(FormatOptionsFile(Loaded("<TOOLTIPHELP>2</TOOLTIPHELP>")).find(">0</TOOLTIPHELP>"),
              std::string::npos);
    // A list left without a selection is saved as 0.
    EXPECT_NE(FormatOptionsFile(Loaded("<WINDOW>14</WINDOW>")).find("<WINDOW>0</WINDOW>"),
              std::string::npos);
}

// The value is read as a number and rounded: 0.4 gives off and 0.6 gives on. Any non-zero result,
// negative included, is on, and text with no number is off.
TEST(OptionsFile, CheckBoxesAreOnForAnyValueButZero) {
    const struct {
        const char* value;
        bool on;
    } cases[] = {{"1", true},  {"0", false},   {"", false},   {"2", true},
                 {"-1", true}, {"0.4", false}, {"0.6", true}, {"x", false}};
    for (const auto& c : cases) {
        const std::string v = c.value;
        const OptionSet o = Loaded("<SMOOTH>" + v + "</SMOOTH><CONTROLS>" + v +
                                   "</CONTROLS><BORDER>" + v + "</BORDER>");
        EXPECT_EQ(o.smoothFilter, c.on) << v;
        EXPECT_EQ(o.showControls, c.on) << v;
        EXPECT_EQ(o.blackBorder, c.on) << v;
    }
}

// htmlCustomSize starts off so the test can catch an out-of-range quality value being applied to
// the box that follows that group.
TEST(OptionsFile, GroupValuesOutsideTheGroupLeaveItAsItWas) {
    OptionSet start = StartOptions("/x");
    start.flashPlayer = 2;
    start.optimize = 3;
    start.htmlQuality = 4;
    start.htmlCustomSize = false; // the box right after the quality group
    const struct {
        const char* text;
        int flashPlayer, optimize, htmlQuality;
    } cases[] = {
        {"<FLASHPLAYER>5</FLASHPLAYER><OPTIMIZE>4</OPTIMIZE><HTML_QUALITY>9</HTML_QUALITY>", 2, 3,
         4},
        {"<FLASHPLAYER>-1</FLASHPLAYER><OPTIMIZE>-3</OPTIMIZE><HTML_QUALITY>5</HTML_QUALITY>", 2, 3,
         4},
        {"<FLASHPLAYER>0</FLASHPLAYER><OPTIMIZE>0</OPTIMIZE><HTML_QUALITY>0</HTML_QUALITY>", 1, 1,
         1},
        {"<FLASHPLAYER>4</FLASHPLAYER><OPTIMIZE>1</OPTIMIZE><HTML_QUALITY>2</HTML_QUALITY>", 4, 1,
         2},
    };
    for (const auto& c : cases) {
        const OptionSet o = Loaded(c.text, start);
        EXPECT_EQ(o.flashPlayer, c.flashPlayer) << c.text;
        EXPECT_EQ(o.optimize, c.optimize) << c.text;
        EXPECT_EQ(o.htmlQuality, c.htmlQuality) << c.text;
        EXPECT_FALSE(o.htmlCustomSize) << c.text;
    }
}

// SaveWanted is true only while the movie path has some character other than a blank; blanks
// around a real path do not stop it.
TEST(OptionsFile, SavedOnlyWhileAMovieIsLoaded) {
    OptionSet o = StartOptions("/x");
    for (const char* path : {"", " ", "   "}) {
        o.moviePath = path;
        EXPECT_FALSE(SaveWanted(o)) << '"' << path << '"';
    }
    o.moviePath = " /m/tour.flv ";
    EXPECT_TRUE(SaveWanted(o));
}
