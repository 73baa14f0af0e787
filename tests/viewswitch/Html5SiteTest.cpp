// viewswitch on real published folders: each movie form becomes an H.264 MP4 beside the pages
// while the Flash files stay as they were; a failed or cancelled conversion leaves nothing
// half-written; the command line's exit codes; the window.
#include "viewswitch/Html5Site.h"
#include "../gui/MovieFixtures.h"
#include "disk/PublishFolder.h"
#include "moviefile/IsoBoxes.h"
#include "options/OptionSet.h"
#include "publish/PublishValues.h"
#include "viewswitch/SiteSurvey.h"
#include "viewswitch/ViewSwitchCommand.h"
#include "viewswitch/ViewSwitchWindow.h"

#include "platform/Files.h"
#include "platform/PathBytes.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QPushButton>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTextStream>
#include <chrono>
#include <fcntl.h>
#include <ftw.h>
#include <functional>
#include <future>
#include <gtest/gtest.h>
#include <map>
#include <sys/stat.h>
#include <unistd.h>

using namespace veltrona;
using namespace veltrona::html5;
using fixtures::Movie;

namespace {

// What went wrong in words; empty when nothing did.
QString ProblemOf(const SurveyResult& found) {
    // Success becomes an empty string, so a test can write EXPECT_EQ(ProblemOf(...), "") and still
    // print the reason when it fails; failure() is read only when the survey failed.
    return found ? QString() : platform::FailureReason(found.failure());
}
QString ProblemOf(const Done& made) {
    // The same for a conversion, except that its failure is worded by Html5SiteProblem instead of
    // the platform's reason text.
    return made ? QString() : Html5SiteProblem(made.failure());
}

// Every file of a folder with its bytes.
std::map<QString, QByteArray> Contents(const QString& folder) {
    // Keyed by file name, so two snapshots compare equal only when the same names hold the same
    // bytes, whatever order the listing gives.
    std::map<QString, QByteArray> files;
    // Subfolders are left out but hidden files are listed, so a leftover dot-named temporary file
    // still makes two snapshots differ. A file that fails to open is recorded with empty bytes.
    for (const QString& name : QDir(folder).entryList(QDir::Files | QDir::Hidden)) {
        QFile f(QDir(folder).filePath(name));
        f.open(QIODevice::ReadOnly);
        files[name] = f.readAll();
    }
    return files;
}

// ffprobe's MD5 of every packet of the movie's video ("v") or sound ("a"), in order: equal
// lists mean the same pictures or sound, whatever the container.
std::string PacketHashes(const QString& movie, const char* stream) {
    // With csv=p=0, ffprobe prints one hash per packet, one per line, and the whole output is
    // compared as a single string. If ffprobe cannot start or does not finish within 60 s, the
    // result is an empty string, so callers check for non-empty before comparing.
    QProcess probe;
    probe.start(QStringLiteral("ffprobe"),
                {"-v", "error", "-select_streams", stream, "-show_data_hash", "MD5",
                 "-show_entries", "packet=data_hash", "-of", "csv=p=0", movie});
    probe.waitForFinished(60000);
    return probe.readAllStandardOutput().toStdString();
}

// Whether the MP4's index comes before its media data.
bool IndexFirst(const QString& movie) {
    QFile f(movie);
    f.open(QIODevice::ReadOnly);
    const QByteArray bytes = f.readAll();
    const std::string_view view(bytes.constData(), size_t(bytes.size()));
    // Clamping the offset keeps substr from throwing when a box size points past the end. A read
    // there yields an empty string instead: at=9000 in an 8000-byte file reads from 8000 and
    // returns nothing.
    const moviefile::ReadAt read = [view](uint64_t at, size_t n) {
        return std::string(view.substr(std::min<size_t>(size_t(at), view.size()), n));
    };
    const auto moov = moviefile::FindTopLevelBox(read, view.size(), "moov");
    const auto mdat = moviefile::FindTopLevelBox(read, view.size(), "mdat");
    // Both boxes must exist. A moov payload at 40 and an mdat payload at 5,000 gives true; an F4V
    // written with its index after the data gives false.
    return moov && mdat && moov->payloadAt < mdat->payloadAt;
}

// Each test gets its own temporary folder: movies are made at its root and published into
// site/index.html beneath it. Because the page name is fixed, a test that publishes more than once
// removes site/ between runs.
class Html5SiteTest : public ::testing::Test {
protected:
    // Publishes the movie into site/ and returns the page's path.
    QString Publish(Movie movie, const QString& name) {
        QString reason;
        const QString file = fixtures::MakeMovie(movie, dir.path(), name, &reason);
        // The failure is recorded without stopping, and the empty path then goes on to the publish
        // step, whose own EXPECT reports it too.
        if (file.isEmpty())
            ADD_FAILURE() << reason.toStdString();
        return PublishFile(file);
    }
    QString PublishFile(const QString& movieFile) {
        // The site folder must exist before WritePublishFolder writes the page into it; mkpath
        // does nothing when it is already there.
        QDir(dir.path()).mkpath("site");
        const QString page = dir.filePath("site/index.html");
        const OptionSet o = StartOptions(dir.path().toStdString());
        const auto result = WritePublishFolder(
            o, DerivePublishValues(o, movieFile.toStdString(), page.toStdString()));
        EXPECT_TRUE(result.succeeded());
        return page;
    }
    QString Site(const QString& name = {}) const {
        return name.isEmpty() ? dir.filePath("site") : dir.filePath("site/" + name);
    }

    QTemporaryDir dir;
};

} // namespace

TEST_F(Html5SiteTest, EachMovieFormBecomesAnH264Mp4) {
    struct Case {
        Movie movie;
        const char* name;
        MovieForm form;
    };
    // The F4V, as ffmpeg writes it, has its index after the media data.
    const Case cases[] = {{Movie::SorensonFlv, "spark.flv", MovieForm::Encode},
                          {Movie::H264Flv, "h264.flv", MovieForm::Repackage},
                          {Movie::H264F4v, "tour.f4v", MovieForm::Repackage}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QString page = Publish(c.movie, c.name);
        // A snapshot of the published Flash site taken before conversion, used afterwards to show
        // that none of those files changed.
        const auto flashFiles = Contents(Site());
        const SurveyResult found = SurveySite(page);
        ASSERT_TRUE(found) << ProblemOf(found).toStdString();
        EXPECT_EQ(found->form, c.form);
        EXPECT_EQ(found->movie.width, fixtures::MovieWidth);
        EXPECT_EQ(found->movie.height, fixtures::MovieHeight);
        double last = 0;
        // The comma expression stores each fraction and returns true, so the work is never
        // cancelled; the last value seen must be exactly 1.0 once the conversion has finished.
        EXPECT_EQ(ProblemOf(MakeHtml5Site(*found, [&](double f) { return last = f, true; })), "");
        EXPECT_EQ(last, 1.0);

        const MovieHead made = ReadMovieHead(Site(found->mp4Name));
        EXPECT_EQ(made.container, Container::Mp4);
        EXPECT_EQ(made.video, VideoCodec::H264);
        EXPECT_NE(made.audio, AudioCodec::None);
        EXPECT_EQ(made.width, fixtures::MovieWidth);
        // The index first, and pictures and sound carried over packet for packet where nothing
        // is encoded anew.
        const QString mp4 = Site(found->mp4Name);
        // Checked two ways: here by walking the written file's top-level boxes, and on the next
        // line by the tool's own movie-head reader.
        EXPECT_TRUE(IndexFirst(mp4));
        EXPECT_FALSE(made.indexLast);
        // (GStreamer's repackaging of an FLV leaves off the last sound frame: the sound is
        // compared where the movie is copied.)
        const QString source = found->movieFile;
        // An encoded movie gets new video packets, so only repackaged forms can match the source
        // packet for packet. The non-empty check stops two failed probes from comparing equal.
        if (c.form != MovieForm::Encode) {
            EXPECT_NE(PacketHashes(mp4, "v"), "");
            EXPECT_EQ(PacketHashes(mp4, "v"), PacketHashes(source, "v"));
        }
        if (c.movie == Movie::H264F4v) {
            EXPECT_EQ(PacketHashes(mp4, "a"), PacketHashes(source, "a"));
        }
        auto after = Contents(Site());
        for (const auto& [name, bytes] : flashFiles)
            EXPECT_EQ(after[name], bytes) << name.toStdString() << " changed";
        for (const auto& name : {"index-html5.html", "index-select.html", "orbview.js"})
            EXPECT_TRUE(after.count(name)) << name;
        EXPECT_EQ(after["orbview.js"], ViewerScript());
        // Four new files: the three named above plus the MP4, so nothing else may be left behind.
        EXPECT_EQ(after.size(), flashFiles.size() + 4);
        // Cleared so that the next case can publish into a fresh site/index.html.
        QDir(Site()).removeRecursively();
    }
}

TEST_F(Html5SiteTest, FailedOrCancelledWorkLeavesNothingHalfWritten) {
    // A damaged movie: a Sorenson Spark FLV cut off after a quarter of its bytes, with noise.
    QString reason;
    const QString whole = fixtures::MakeMovie(Movie::SorensonFlv, dir.path(), "whole.flv", &reason);
    ASSERT_FALSE(whole.isEmpty()) << reason.toStdString();
    QFile in(whole);
    ASSERT_TRUE(in.open(QIODevice::ReadOnly));
    // Keeps the first quarter of the file, so 400,000 bytes become 100,000.
    QByteArray bytes = in.read(in.size() / 4);
    // Every seventh byte from offset 400 onward is flipped, and the first 400 bytes stay as
    // written. The survey below must still succeed on this file.
    for (int i = 400; i < bytes.size(); i += 7)
        bytes[i] = char(bytes[i] ^ 0x5A);
    QFile out(dir.filePath("damaged.flv"));
    ASSERT_TRUE(out.open(QIODevice::WriteOnly));
    out.write(bytes);
    out.close();

    for (const QString& movie : {out.fileName(), whole}) {
        // The intact movie is used for cancelling: its callback returns false at the first
        // progress report. The damaged movie lets the work run until it fails on its own.
        const bool cancel = movie == whole;
        SCOPED_TRACE(cancel ? "cancelled" : "damaged");
        PublishFile(movie);
        const auto before = Contents(Site());
        const SurveyResult found = SurveySite(Site("index.html"));
        ASSERT_TRUE(found) << ProblemOf(found).toStdString();
        const Done made = MakeHtml5Site(*found, [&](double) { return !cancel; });
        ASSERT_FALSE(made);
        EXPECT_EQ(made.failure().cancelled(), cancel);
        EXPECT_EQ(Contents(Site()), before); // no MP4, no pages, no temporary files
        QDir(Site()).removeRecursively();
    }
}

TEST_F(Html5SiteTest, CommandLineExitCodes) {
    const QString page = Publish(Movie::H264F4v, "tour.f4v");
    QFile other(dir.filePath("other.html"));
    ASSERT_TRUE(other.open(QIODevice::WriteOnly));
    other.write("<html>no viewer here</html>");
    other.close();
    struct Case {
        QStringList arguments;
        int exit;
        const char* says; // in out on success, in err otherwise
    };
    // The fourth case's page exists only because the first case made it, so the order of this
    // table matters: the HTML5 page itself must be refused as a source.
    const Case cases[] = {
        {{"--page", page}, 0, "HTML5 page made: "},
        {{"--page", dir.filePath("none.html")}, 1, "does not exist"},
        {{"--page", other.fileName()}, 1, "does not show orbview.swf"},
        {{"--page", Site("index-html5.html")}, 1, "does not show orbview.swf"},
        {{"--page", ""}, 2, "No page given"},
        {{"--page", page, "extra"}, 2, "Unexpected argument"},
        {{"--help"}, 0, "--page <PAGE>"},
    };
    for (const Case& c : cases) {
        QString o, e;
        QTextStream out(&o), err(&e);
        // The program name is put first, as a real command line has it.
        const QStringList arguments = QStringList{"viewswitch"} + c.arguments;
        EXPECT_TRUE(WantsCommandLine(arguments));
        EXPECT_EQ(RunViewSwitchCommand(arguments, out, err), c.exit) << e.toStdString();
        out.flush();
        err.flush();
        // Success and --help write to the output stream; every error goes to the error stream.
        EXPECT_TRUE((c.exit == 0 ? o : e).contains(c.says)) << (o + e).toStdString();
    }
    // With only the program name there are no arguments, so the command line is not wanted.
    EXPECT_FALSE(WantsCommandLine({"viewswitch"}));
    // A missing movie is named.
    QFile::remove(Site("tour.f4v"));
    // The page published above is still there and only its movie is gone, so the survey's reason
    // must name that file.
    EXPECT_TRUE(ProblemOf(SurveySite(page)).contains("tour.f4v"));
}

TEST_F(Html5SiteTest, WindowMakesThePageWithProgress) {
    const QString page = Publish(Movie::SorensonFlv, "spark.flv");
    ViewSwitchWindow window(dir.path());
    EXPECT_EQ(window.windowTitle(), "Veltrona Flash - Html5 WebGl Selector Utility");
    window.usePage(page);
    QPushButton* makeButton = nullptr;
    for (auto* b : window.findChildren<QPushButton*>())
        if (b->text().contains("Make HTML5"))
            makeButton = b;
    ASSERT_TRUE(makeButton && makeButton->isEnabled());
    QSignalSpy finished(&window, &ViewSwitchWindow::finished);
    makeButton->click();
    // Busy straight after the click, so the work runs in the background. The test then waits on
    // the finished signal, whose first argument is the problem text and is empty on success.
    EXPECT_TRUE(window.busy());
    // QSignalSpy::wait runs the event loop for up to 60 s, which lets the window's queued signals
    // arrive.
    ASSERT_TRUE(finished.wait(60000));
    EXPECT_EQ(finished.at(0).at(0).toString(), "");
    EXPECT_FALSE(window.busy());
    // spark.flv gives spark.mp4, placed beside the selector page.
    EXPECT_TRUE(QFile::exists(Site("spark.mp4")));
    EXPECT_TRUE(QFile::exists(Site("index-select.html")));
}

namespace {

// Paths as bytes: some rows use names that are not UTF-8.
QByteArray ReadBytes(const QByteArray& path) {
    // O_NONBLOCK keeps the open from waiting on a FIFO. Any file that cannot be opened reads as
    // the text <missing>, which rows compare against.
    const int fd = ::open(path.constData(), O_RDONLY | O_NONBLOCK);
    if (fd < 0)
        return "<missing>";
    QByteArray bytes;
    char buffer[65536];
    ssize_t n;
    // Reads in 64 KiB pieces until end of file or a read error.
    while ((n = ::read(fd, buffer, sizeof buffer)) > 0)
        bytes.append(buffer, n);
    ::close(fd);
    return bytes;
}

// FTW_DEPTH removes each folder's contents before the folder itself. FTW_PHYS removes links as
// links, so a link planted in the site never leads the removal to victim.txt outside it. At most
// 16 descriptors are held open.
void RemoveAll(const QByteArray& folder) {
    ::nftw(
        folder.constData(),
        [](const char* path, const struct stat*, int, struct FTW*) { return ::remove(path); }, 16,
        FTW_DEPTH | FTW_PHYS);
}

} // namespace

// What another user, the user's own files or a hostile name can put in viewswitch's way: it
// writes nothing through a link, replaces no file it did not write, reads the movie only as a
// regular file, takes names as bytes and writes links and titles that stay what they are.
TEST_F(Html5SiteTest, KeepsToItsOwnFilesAndNames) {
    QString reason;
    const QString movie = fixtures::MakeMovie(Movie::H264Flv, dir.path(), "h264.flv", &reason);
    ASSERT_FALSE(movie.isEmpty()) << reason.toStdString();
    // Lies outside every row's site folder. Each planted link points here, and each row resets its
    // text so the check can show it was not written through.
    const QByteArray victim = QFile::encodeName(dir.filePath("victim.txt"));

    struct Row {
        const char* what;
        QByteArray folder; // the site's name under dir, as bytes
        const char* page;
        const char* title;
        std::function<void(const QByteArray& site, const QString& page)> before;
        // Checks after the survey (problem) and, when there was one, the make (made).
        std::function<void(const QByteArray& site, const SurveyResult& found, const QString& made)>
            check;
    };
    // Builds a check that expects the survey to refuse, to name the file in the way and to leave
    // the victim's text as it was. The name is captured by value because each call passes a
    // different literal.
    const auto refusedFor = [&](const char* name) {
        return [&, name](const QByteArray&, const SurveyResult& found, const QString&) {
            EXPECT_FALSE(found);
            EXPECT_TRUE(ProblemOf(found).contains(name) && ProblemOf(found).contains("in the way"))
                << ProblemOf(found).toStdString();
            EXPECT_EQ(ReadBytes(victim), "someone else's");
        };
    };
    // Builds a step that plants a link with the given name in the site, pointing at the victim. It
    // runs after publishing and before the survey.
    const auto linkAt = [&](const char* name) {
        return [&, name](const QByteArray& site, const QString&) {
            ASSERT_EQ(::symlink(victim.constData(), (site + '/' + name).constData()), 0);
        };
    };
    const Row rows[] = {
        {"a link at orbview.js", "site", "index.html", "T", linkAt("orbview.js"),
         refusedFor("orbview.js")},
        {"a link at the HTML5 page", "site", "index.html", "T", linkAt("index-html5.html"),
         refusedFor("index-html5.html")},
        {"a link at the selector page", "site", "index.html", "T", linkAt("index-select.html"),
         refusedFor("index-select.html")},
        {"the user's own MP4 of the movie's name", "site", "index.html", "T",
         [](const QByteArray& site, const QString&) {
             // A file with the name the MP4 would take, written before the survey, so the tool
             // must pick another name and leave this file as it is.
             QFile mine(QFile::decodeName(site + "/h264.mp4"));
             ASSERT_TRUE(mine.open(QIODevice::WriteOnly));
             mine.write("the user's own");
         },
         [](const QByteArray& site, const SurveyResult& found, const QString& made) {
             ASSERT_TRUE(found) << ProblemOf(found).toStdString();
             EXPECT_EQ(made, "");
             EXPECT_EQ(ReadBytes(site + "/h264.mp4"), "the user's own");
             EXPECT_EQ(found->mp4Name, "h264-html5.mp4");
             EXPECT_TRUE(ReadBytes(site + "/index-html5.html").contains("\"h264-html5.mp4\""));
             // A second run takes its own MP4 again, and no third name.
             const SurveyResult again = SurveySite(found->pageFile);
             ASSERT_TRUE(again) << ProblemOf(again).toStdString();
             EXPECT_EQ(again->mp4Name, "h264-html5.mp4");
         }},
        {"a folder whose name is not UTF-8",
         "s\xe9te",
         "p\xe2ge.html",
         "T",
         {},
         [](const QByteArray& site, const SurveyResult& found, const QString& made) {
             ASSERT_TRUE(found) << ProblemOf(found).toStdString();
             EXPECT_EQ(made, "");
             // The site and page names are raw non-UTF-8 bytes. PathText turns them into the text
             // the command takes, and the command must succeed on them too.
             EXPECT_NE(ReadBytes(site + "/p\xe2ge-html5.html"), "<missing>");
             QString o, e;
             QTextStream out(&o), err(&e);
             EXPECT_EQ(RunViewSwitchCommand(
                           {"viewswitch", "--page", platform::PathText(site + "/p\xe2ge.html")},
                           out, err),
                       0)
                 << e.toStdString();
         }},
        {"a page named like a scheme",
         "site",
         "tour:paris.html",
         "T",
         {},
         [](const QByteArray& site, const SurveyResult& found, const QString& made) {
             ASSERT_TRUE(found) << ProblemOf(found).toStdString();
             EXPECT_EQ(made, "");
             const QByteArray selector = ReadBytes(site + "/tour:paris-select.html");
             // A leading ./ keeps a name with a colon from reading as a URL scheme, so no
             // attribute value may begin with tour: directly.
             EXPECT_TRUE(selector.contains("href=\"./tour:paris.html\"")) << selector.toStdString();
             EXPECT_TRUE(selector.contains("\"./tour:paris-html5.html\""));
             EXPECT_FALSE(selector.contains("\"tour:"));
         }},
        {"a page named javascript:",
         "site",
         "javascript:alert(1).html",
         "T",
         {},
         [](const QByteArray& site, const SurveyResult& found, const QString& made) {
             ASSERT_TRUE(found) << ProblemOf(found).toStdString();
             EXPECT_EQ(made, "");
             const QByteArray selector = ReadBytes(site + "/javascript:alert(1)-select.html");
             // The same rule for a name whose prefix would run script if it opened a link.
             EXPECT_FALSE(selector.contains("\"javascript:")) << selector.toStdString();
         }},
        {"a title that ends its element",
         "site",
         "index.html",
         "Tour</title><script>alert(1)</script>",
         {},
         [](const QByteArray& site, const SurveyResult& found, const QString& made) {
             ASSERT_TRUE(found) << ProblemOf(found).toStdString();
             EXPECT_EQ(made, "");
             for (const char* name : {"/index-html5.html", "/index-select.html"}) {
                 const QByteArray page = ReadBytes(site + name);
                 // The title reaches both pages only with its markup characters written as
                 // entities, so it cannot close the title element.
                 EXPECT_TRUE(page.contains("<title>Tour&lt;/title&gt;&lt;script&gt;alert(1)&lt;/"
                                           "script&gt;</title>"))
                     << name << page.toStdString();
                 EXPECT_FALSE(page.contains("<script>alert")) << name;
             }
         }},
    };
    // Each row starts from a victim holding "someone else's", a new site folder and a fresh
    // publish with the row's title. mkdir fails if the folder is still there, so the RemoveAll at
    // the end of each row is required.
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        QFile v(QFile::decodeName(victim));
        ASSERT_TRUE(v.open(QIODevice::WriteOnly | QIODevice::Truncate));
        v.write("someone else's");
        v.close();
        const QByteArray site = QFile::encodeName(dir.path()) + '/' + row.folder;
        ASSERT_EQ(::mkdir(site.constData(), 0755), 0);
        const QByteArray page = site + '/' + row.page;
        OptionSet o = StartOptions(dir.path().toStdString());
        o.htmlTitle = row.title;
        ASSERT_TRUE(
            WritePublishFolder(o, DerivePublishValues(o, movie.toStdString(), page.toStdString()))
                .succeeded());
        if (row.before)
            row.before(site, platform::PathText(page));
        const SurveyResult found = SurveySite(platform::PathText(page));
        // The make runs only after a successful survey, with an empty progress callback. For
        // refused rows, made stays empty and the checks ignore it.
        const QString made = found ? ProblemOf(MakeHtml5Site(*found, {})) : QString();
        row.check(site, found, made);
        RemoveAll(site);
    }
}

// A movie swapped for a FIFO after the survey is refused at once, not waited on for ever.
TEST_F(Html5SiteTest, MovieSwappedForAFifoIsRefused) {
    const QString page = Publish(Movie::H264Flv, "h264.flv");
    const SurveyResult found = SurveySite(page);
    ASSERT_TRUE(found) << ProblemOf(found).toStdString();
    const auto entries = [&] {
        return QDir(Site()).entryList(QDir::AllEntries | QDir::Hidden | QDir::System |
                                      QDir::NoDotAndDotDot);
    };
    const QStringList before = entries();
    // The movie is replaced after the survey, so the make meets a FIFO of the same name that
    // nothing writes to.
    ASSERT_TRUE(QFile::remove(Site("h264.flv")));
    ASSERT_EQ(::mkfifo(QFile::encodeName(Site("h264.flv")).constData(), 0644), 0);
    // Runs on its own thread, so a make stuck on the FIFO shows as a timeout instead of hanging
    // the test.
    auto made = std::async(std::launch::async, [&] { return MakeHtml5Site(*found, {}); });
    if (made.wait_for(std::chrono::seconds(20)) != std::future_status::ready) {
        // Let the stuck writer go so that the test can end.
        const int fd = ::open(QFile::encodeName(Site("h264.flv")).constData(), O_WRONLY);
        ::close(fd);
        FAIL() << "waited on the FIFO";
    }
    EXPECT_FALSE(made.get());
    // The names compare equal because the FIFO carries the movie's name; no MP4, page or temporary
    // entry may appear.
    EXPECT_EQ(entries(), before); // nothing written, nothing left behind
}
