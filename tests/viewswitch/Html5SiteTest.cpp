// viewswitch on real published folders: each movie form becomes an H.264 MP4 beside the pages
// while the Flash files stay as they were; a failed or cancelled conversion leaves nothing
// half-written; the command line's exit codes; the window.
#include "viewswitch/Html5Site.h"
#include "../gui/MovieFixtures.h"
#include "disk/PublishFolder.h"
#include "options/OptionSet.h"
#include "publish/PublishValues.h"
#include "viewswitch/SiteSurvey.h"
#include "viewswitch/ViewSwitchCommand.h"
#include "viewswitch/ViewSwitchWindow.h"

#include <QDir>
#include <QFile>
#include <QPushButton>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTextStream>
#include <gtest/gtest.h>
#include <map>

using namespace veltrona;
using namespace veltrona::html5;
using fixtures::Movie;

namespace {

// Every file of a folder with its bytes.
std::map<QString, QByteArray> Contents(const QString& folder) {
    std::map<QString, QByteArray> files;
    for (const QString& name : QDir(folder).entryList(QDir::Files | QDir::Hidden)) {
        QFile f(QDir(folder).filePath(name));
        f.open(QIODevice::ReadOnly);
        files[name] = f.readAll();
    }
    return files;
}

class Html5SiteTest : public ::testing::Test {
protected:
    // Publishes the movie into site/ and returns the page's path.
    QString Publish(Movie movie, const QString& name) {
        QString reason;
        const QString file = fixtures::MakeMovie(movie, dir.path(), name, &reason);
        if (file.isEmpty())
            ADD_FAILURE() << reason.toStdString();
        return PublishFile(file);
    }
    QString PublishFile(const QString& movieFile) {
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
    const Case cases[] = {{Movie::SorensonFlv, "spark.flv", MovieForm::Encode},
                          {Movie::H264Flv, "h264.flv", MovieForm::Repackage},
                          {Movie::H264F4v, "tour.f4v", MovieForm::Copy}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QString page = Publish(c.movie, c.name);
        const auto flashFiles = Contents(Site());
        const SurveyResult found = SurveySite(page);
        ASSERT_TRUE(found.survey) << found.problem.toStdString();
        EXPECT_EQ(found.survey->form, c.form);
        EXPECT_EQ(found.survey->movie.width, fixtures::MovieWidth);
        EXPECT_EQ(found.survey->movie.height, fixtures::MovieHeight);
        double last = 0;
        EXPECT_EQ(MakeHtml5Site(*found.survey, [&](double f) { return last = f, true; }), "");
        EXPECT_EQ(last, 1.0);

        const MovieHead made = ReadMovieHead(Site(found.survey->mp4Name));
        EXPECT_EQ(made.container, Container::Mp4);
        EXPECT_EQ(made.video, VideoCodec::H264);
        EXPECT_NE(made.audio, AudioCodec::None);
        EXPECT_EQ(made.width, fixtures::MovieWidth);
        auto after = Contents(Site());
        for (const auto& [name, bytes] : flashFiles)
            EXPECT_EQ(after[name], bytes) << name.toStdString() << " changed";
        for (const auto& name : {"index-html5.html", "index-select.html", "orbview.js"})
            EXPECT_TRUE(after.count(name)) << name;
        EXPECT_EQ(after["orbview.js"], ViewerScript());
        EXPECT_EQ(after.size(), flashFiles.size() + 4);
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
    QByteArray bytes = in.read(in.size() / 4);
    for (int i = 400; i < bytes.size(); i += 7)
        bytes[i] = char(bytes[i] ^ 0x5A);
    QFile out(dir.filePath("damaged.flv"));
    ASSERT_TRUE(out.open(QIODevice::WriteOnly));
    out.write(bytes);
    out.close();

    for (const QString& movie : {out.fileName(), whole}) {
        const bool cancel = movie == whole;
        SCOPED_TRACE(cancel ? "cancelled" : "damaged");
        PublishFile(movie);
        const auto before = Contents(Site());
        const SurveyResult found = SurveySite(Site("index.html"));
        ASSERT_TRUE(found.survey) << found.problem.toStdString();
        const QString problem = MakeHtml5Site(*found.survey, [&](double) { return !cancel; });
        EXPECT_FALSE(problem.isEmpty());
        if (cancel) {
            EXPECT_EQ(problem, CancelledText);
        }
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
        const QStringList arguments = QStringList{"viewswitch"} + c.arguments;
        EXPECT_TRUE(WantsCommandLine(arguments));
        EXPECT_EQ(RunViewSwitchCommand(arguments, out, err), c.exit) << e.toStdString();
        out.flush();
        err.flush();
        EXPECT_TRUE((c.exit == 0 ? o : e).contains(c.says)) << (o + e).toStdString();
    }
    EXPECT_FALSE(WantsCommandLine({"viewswitch"}));
    // A missing movie is named.
    QFile::remove(Site("tour.f4v"));
    EXPECT_TRUE(SurveySite(page).problem.contains("tour.f4v"));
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
    EXPECT_TRUE(window.busy());
    ASSERT_TRUE(finished.wait(60000));
    EXPECT_EQ(finished.at(0).at(0).toString(), "");
    EXPECT_FALSE(window.busy());
    EXPECT_TRUE(QFile::exists(Site("spark.mp4")));
    EXPECT_TRUE(QFile::exists(Site("index-select.html")));
}
