// Repackaging F4V movies as FLV: the result carries the same streams, a movie that FLV cannot
// carry or that is no movie fails with a reason, and no failure or cancel leaves a file behind
// or touches an older one.
#include "media/MovieConversion.h"
#include "../gui/MovieFixtures.h"
#include "media/DemuxedStreams.h"
#include "media/SourceStreams.h"
#include "moviefile/IsoBoxes.h"
#include "repackage/FlvRepackaging.h"
#include "repackage/IndexFirstCopy.h"

#include <QDir>
#include <QTemporaryDir>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <iterator>

namespace veltrona::media {
namespace {

namespace fs = std::filesystem;
using fixtures::Movie;

std::string Contents(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The movie with the second half of its sample data cut off, its boxes otherwise whole: its
// sample table points past the end of the file.
void CutSamples(const fs::path& from, const fs::path& to) {
    const std::string movie = Contents(from);
    std::ofstream out(to, std::ios::binary);
    moviefile::EachBox(movie, [&](const std::string& type, std::string_view payload) {
        if (type == "mdat")
            payload = payload.substr(0, payload.size() / 2);
        const auto size = static_cast<uint32_t>(payload.size() + 8);
        const char header[8] = {char(size >> 24), char(size >> 16), char(size >> 8), char(size),
                                type[0],          type[1],          type[2],         type[3]};
        out.write(header, 8);
        out.write(payload.data(), std::streamsize(payload.size()));
    });
}

class MovieConversionTest : public ::testing::Test {
protected:
    // The fixtures are made once for the whole suite: ffmpeg is the slow part.
    static void SetUpTestSuite() {
        movies_ = new QTemporaryDir;
        QString reason;
        for (const auto& [movie, name] :
             {std::pair{Movie::H264F4v, "tour.f4v"}, std::pair{Movie::SilentF4v, "silent.f4v"},
              std::pair{Movie::Mpeg4F4v, "mpeg4.f4v"}, std::pair{Movie::H264Flv, "tour.flv"}})
            if (fixtures::MakeMovie(movie, movies_->path(), QString::fromLatin1(name), &reason)
                    .isEmpty())
                failure_ = reason.toStdString();
        fixtures::MakeJunkMovie(movies_->path(), QStringLiteral("junk.f4v"));
        CutSamples(movie("tour.f4v"), movie("damaged.f4v"));
    }
    static void TearDownTestSuite() { delete movies_; }
    void SetUp() override { ASSERT_EQ(failure_, ""); }

    static fs::path movie(const char* name) {
        return fs::path(movies_->path().toStdString()) / name;
    }
    fs::path out(const char* name) const { return fs::path(folder_.path().toStdString()) / name; }

    std::vector<std::string> entries() const {
        std::vector<std::string> names;
        for (const auto& e : fs::directory_iterator(folder_.path().toStdString()))
            names.push_back(e.path().filename().string());
        std::sort(names.begin(), names.end());
        return names;
    }

    static QTemporaryDir* movies_;
    static std::string failure_;
    QTemporaryDir folder_;
};

QTemporaryDir* MovieConversionTest::movies_ = nullptr;
std::string MovieConversionTest::failure_;

TEST_F(MovieConversionTest, F4vBecomesAnFlvWithTheSameStreams) {
    struct Case {
        const char* source;
        AudioCodec audio;
    };
    for (const Case& c :
         {Case{"tour.f4v", AudioCodec::Aac}, Case{"silent.f4v", AudioCodec::None}}) {
        SCOPED_TRACE(c.source);
        const fs::path target = out("rendition.flv");
        std::ofstream(target) << "an older, longer file of that name that must be replaced whole";
        std::vector<double> seen;
        const Done done = ConvertMovie(
            {movie(c.source), target, MovieContainer::Flv, VideoHandling::Copy}, [&seen](double f) {
                seen.push_back(f);
                return true;
            });
        ASSERT_TRUE(done) << done.failure().reason();
        EXPECT_EQ(ContainerOfFile(target), MovieContainer::Flv);
        const Outcome<SourceStreams> before = ReadSourceStreams(movie(c.source));
        const Outcome<SourceStreams> after = ReadSourceStreams(target);
        ASSERT_TRUE(before && after);
        EXPECT_EQ(after->video, VideoCodec::H264);
        EXPECT_EQ(after->audio, c.audio);
        EXPECT_NEAR(static_cast<double>(after->durationNs), static_cast<double>(before->durationNs),
                    200e6);
        ASSERT_FALSE(seen.empty());
        EXPECT_TRUE(std::is_sorted(seen.begin(), seen.end()));
        EXPECT_EQ(seen.back(), 1.0);
        EXPECT_EQ(entries(), std::vector<std::string>{"rendition.flv"});
    }
}

TEST_F(MovieConversionTest, FailuresAndCancelLeaveTheFolderAsItWas) {
    struct Case {
        const char* what;
        fs::path source;
        bool cancel;
        const char* reasonHas; // nullptr: cancelled
    };
    const Case cases[] = {
        {"video FLV cannot carry", movie("mpeg4.f4v"), false, "cannot carry"},
        {"not a movie", movie("junk.f4v"), false, "neither an FLV nor an MP4"},
        {"missing movie", movie("none.f4v"), false, "neither an FLV nor an MP4"},
        {"samples past the end", movie("damaged.f4v"), false,
         "the movie is damaged: its sample table points past the end of the file"},
        {"cancel", movie("tour.f4v"), true, nullptr},
    };
    const std::string older = "the user's own older file";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const fs::path target = out("tour.flv");
        std::ofstream(target) << older;
        // A cancel comes with the second report, once the conversion is under way.
        int reports = 0;
        const Done done =
            ConvertMovie({c.source, target, MovieContainer::Flv, VideoHandling::Copy},
                         [&c, &reports](double) { return !(c.cancel && ++reports >= 2); });
        ASSERT_FALSE(done);
        EXPECT_EQ(done.failure().cancelled(), !c.reasonHas);
        if (c.reasonHas) {
            EXPECT_NE(done.failure().reason().find(c.reasonHas), std::string::npos)
                << done.failure().reason();
        }
        EXPECT_TRUE(Contents(target) == older);
        EXPECT_EQ(entries(), std::vector<std::string>{"tour.flv"});
    }
}

// The common F4V is repackaged from its own tables; a movie they cannot take is left for
// GStreamer with nothing written.
TEST_F(MovieConversionTest, CommonF4vIsRepackagedWithoutGstreamer) {
    for (const auto& [name, taken] : {std::pair{"tour.f4v", true}, std::pair{"silent.f4v", true},
                                      std::pair{"mpeg4.f4v", false}}) {
        SCOPED_TRACE(name);
        fs::remove(out("rendition.flv"));
        const Outcome<repackage::Repackaged> done =
            repackage::RepackageMp4AsFlv(movie(name), out("rendition.flv"), {});
        ASSERT_TRUE(done.ok());
        EXPECT_EQ(*done, taken ? repackage::Repackaged::Written
                               : repackage::Repackaged::LeftForConversion);
        EXPECT_EQ(entries(),
                  taken ? std::vector<std::string>{"rendition.flv"} : std::vector<std::string>{});
    }
}

// An F4V with its index last (as ffmpeg writes it) becomes an MP4 of the same size with the
// index first, by a copy in another order; an MP4 whose index is first already, or whose
// streams a browser may not play, is left alone, with nothing written.
TEST_F(MovieConversionTest, Mp4GetsItsIndexFirstByACopy) {
    const auto indexFirst = [](const fs::path& file) {
        const std::string bytes = Contents(file);
        const moviefile::ReadAt read = [&bytes](uint64_t at, size_t n) {
            return at < bytes.size() ? bytes.substr(at, n) : std::string();
        };
        const auto moov = moviefile::FindTopLevelBox(read, bytes.size(), "moov");
        const auto mdat = moviefile::FindTopLevelBox(read, bytes.size(), "mdat");
        return moov && mdat && moov->payloadAt < mdat->payloadAt;
    };
    ASSERT_FALSE(indexFirst(movie("tour.f4v")));
    EXPECT_TRUE(ConvertMovie(
        {movie("tour.f4v"), out("tour.mp4"), MovieContainer::Mp4, VideoHandling::Copy}, {}));
    EXPECT_TRUE(indexFirst(out("tour.mp4")));
    EXPECT_EQ(fs::file_size(out("tour.mp4")), fs::file_size(movie("tour.f4v")));
    const auto copied = [](const fs::path& from, const fs::path& to) {
        const Outcome<repackage::Repackaged> done = repackage::CopyMp4IndexFirst(from, to, {});
        return done.ok() && *done == repackage::Repackaged::Written;
    };
    EXPECT_FALSE(copied(out("tour.mp4"), out("again.mp4")));
    // Video other than H.264 is left to GStreamer, which converts what browsers cannot play.
    EXPECT_FALSE(copied(movie("mpeg4.f4v"), out("mpeg4.mp4")));
    EXPECT_EQ(entries(), std::vector<std::string>{"tour.mp4"});
}

TEST_F(MovieConversionTest, AFolderThatCannotBeWrittenGivesItsReason) {
    const Done done = ConvertMovie({movie("tour.f4v"), out("no-such-folder/tour.flv"),
                                    MovieContainer::Flv, VideoHandling::Copy},
                                   {});
    ASSERT_FALSE(done);
    EXPECT_NE(done.failure().reason().find("No such file or directory"), std::string::npos)
        << done.failure().reason();
}

// The demuxer's quick reading of the streams agrees with the discoverer's.
TEST_F(MovieConversionTest, DemuxerNamesTheStreamsTheDiscovererFinds) {
    for (const auto& [name, container] :
         {std::pair{"tour.f4v", MovieContainer::Mp4}, std::pair{"silent.f4v", MovieContainer::Mp4},
          std::pair{"mpeg4.f4v", MovieContainer::Mp4},
          std::pair{"tour.flv", MovieContainer::Flv}}) {
        SCOPED_TRACE(name);
        const Outcome<SourceStreams> discovered = ReadSourceStreams(movie(name));
        ASSERT_TRUE(discovered) << discovered.failure().reason();
        const std::optional<SourceStreams> named = ReadDemuxedStreams(movie(name), container);
        ASSERT_TRUE(named);
        EXPECT_EQ(named->video, discovered->video);
        EXPECT_EQ(named->audio, discovered->audio);
        EXPECT_EQ(named->audioName.empty(), discovered->audioName.empty());
        EXPECT_NEAR(static_cast<double>(named->durationNs),
                    static_cast<double>(discovered->durationNs), 200e6);
    }
}

TEST_F(MovieConversionTest, ContainerIsJudgedByContentNotByName) {
    EXPECT_EQ(ContainerOfFile(movie("tour.f4v")), MovieContainer::Mp4);
    EXPECT_EQ(ContainerOfFile(movie("mpeg4.f4v")), MovieContainer::Mp4);
    EXPECT_EQ(ContainerOfFile(movie("tour.flv")), MovieContainer::Flv);
    EXPECT_EQ(ContainerOfFile(movie("junk.f4v")), std::nullopt);
    EXPECT_EQ(ContainerOfFile(movie("none.f4v")), std::nullopt);
}

} // namespace
} // namespace veltrona::media
