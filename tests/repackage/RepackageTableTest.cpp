// Movies made at test time with ffmpeg the way users' tools make them, repackaged without
// GStreamer and judged by ffprobe: where the streams are carried over, every packet's bytes are
// those of the source in the same order, no packet is decoded after it is shown, and a player
// decodes as many frames as from the source; what must be converted is left to the conversion
// and what is damaged is refused, with nothing written.
#include "repackage/FlvRepackaging.h"
#include "repackage/Mp4Repackaging.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <gtest/gtest.h>
#include <map>
#include <sstream>
#include <string>
#include <vector>

namespace veltrona::repackage {
namespace {

namespace fs = std::filesystem;

// What a command prints, and whether it succeeded.
bool Shell(const std::string& command, std::string* output = nullptr) {
    FILE* pipe = ::popen(command.c_str(), "r");
    if (!pipe)
        return false;
    std::string text;
    char buffer[4096];
    for (size_t n; (n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0;)
        text.append(buffer, n);
    const int status = ::pclose(pipe);
    if (output)
        *output = std::move(text);
    return status == 0;
}

std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);)
        if (!line.empty())
            lines.push_back(line);
    return lines;
}

std::vector<std::string> Fields(const std::string& line) {
    std::vector<std::string> fields;
    std::istringstream in(line);
    for (std::string field; std::getline(in, field, ',');)
        fields.push_back(field);
    return fields;
}

struct Packets {
    std::map<std::string, std::vector<std::string>> hashes; // by kind: "video", "audio"
    int decodedBeforeShown = 0;                             // packets whose pts lies before dts
};

// The packets a player plays, in file order: those an edit list leaves out are not counted.
Packets PacketsOf(const fs::path& file) {
    std::string text;
    EXPECT_TRUE(Shell("ffprobe -v error -show_entries packet=codec_type,pts,dts,flags,data_hash "
                      "-show_data_hash MD5 -of csv=p=0 '" +
                          file.string() + "'",
                      &text));
    // Five fields a packet; side data may break a packet's line before its hash.
    std::vector<std::string> fields;
    for (const std::string& line : Lines(text))
        for (std::string& field : Fields(line))
            if (!field.empty())
                fields.push_back(std::move(field));
    Packets p;
    for (size_t at = 0; at + 5 <= fields.size(); at += 5) {
        const std::string &kind = fields[at], &pts = fields[at + 1], &dts = fields[at + 2];
        if (fields[at + 3].find('D') != std::string::npos)
            continue;
        p.hashes[kind].push_back(fields[at + 4]);
        if (pts != "N/A" && dts != "N/A" && std::stoll(pts) < std::stoll(dts))
            ++p.decodedBeforeShown;
    }
    return p;
}

// The frames a player decodes from each stream, edit lists applied.
std::map<std::string, std::string> FramesOf(const fs::path& file) {
    std::string text;
    EXPECT_TRUE(
        Shell("ffprobe -v error -count_frames -show_entries stream=codec_type,nb_read_frames "
              "-of csv=p=0 '" +
                  file.string() + "'",
              &text));
    std::map<std::string, std::string> frames;
    for (const std::string& line : Lines(text))
        if (const std::vector<std::string> f = Fields(line); f.size() == 2)
            frames[f[0]] = f[1];
    return frames;
}

enum class Way { FlvToMp4, F4vToFlv };
enum class Expect { Carried, Encoded, Converted, Refused };

struct Row {
    const char* what;
    Way way;
    const char* ffmpeg; // the inputs and codecs: the source is written after them
    Expect expect;
    bool cutOff = false;     // the source loses the second half of its bytes
    bool halveEdits = false; // the source's edits show only the first half of each track
};

// Two seconds of a test picture, 160 by 120 at 25 frames per second, and a tone.
#define PICTURE " -f lavfi -i testsrc=size=160x120:rate=25:duration=2"
#define TONE(rate) " -f lavfi -i sine=frequency=440:sample_rate=" #rate ":duration=2"
// H.264 as players decode it (the test picture alone would give 4:4:4 colour).
#define H264_ANY " -c:v libx264 -preset veryfast"
#define H264 H264_ANY " -pix_fmt yuv420p"

const Row Rows[] = {
    {"FLV, B-frames, AAC 44.1 kHz stereo", Way::FlvToMp4,
     PICTURE TONE(44100) H264 " -bf 2 -c:a aac -ac 2", Expect::Carried},
    {"FLV, no B-frames, AAC 48 kHz mono", Way::FlvToMp4,
     PICTURE TONE(48000) H264 " -bf 0 -c:a aac -ac 1", Expect::Carried},
    {"FLV, AAC 5.1", Way::FlvToMp4, PICTURE TONE(48000) H264 " -c:a aac -ac 6", Expect::Carried},
    {"FLV, no sound", Way::FlvToMp4, PICTURE H264, Expect::Carried},
    {"FLV, MP3 44.1 kHz", Way::FlvToMp4, PICTURE TONE(44100) H264 " -c:a libmp3lame",
     Expect::Carried},
    {"FLV, MP3 22.05 kHz mono", Way::FlvToMp4, PICTURE TONE(22050) H264 " -c:a libmp3lame -ac 1",
     Expect::Carried},
    {"FLV, sound 2 s after the pictures", Way::FlvToMp4,
     " -f lavfi -i testsrc=size=160x120:rate=25:duration=4 -itsoffset 2" TONE(44100) H264
     " -c:a aac",
     Expect::Carried},
    {"FLV, pictures 0.5 s after the sound", Way::FlvToMp4,
     " -itsoffset 0.5" PICTURE TONE(44100) H264 " -c:a aac", Expect::Carried},
    {"FLV, H.264 High 10", Way::FlvToMp4, PICTURE H264_ANY " -pix_fmt yuv420p10le",
     Expect::Encoded},
    {"FLV, H.264 4:4:4", Way::FlvToMp4, PICTURE H264_ANY " -pix_fmt yuv444p", Expect::Encoded},
    {"FLV, Sorenson Spark", Way::FlvToMp4, PICTURE TONE(44100) " -c:v flv -c:a libmp3lame",
     Expect::Converted},
    {"FLV, cut off", Way::FlvToMp4, PICTURE TONE(44100) H264 " -c:a aac", Expect::Refused, true},
    {"F4V, index last, B-frames, AAC", Way::F4vToFlv, PICTURE TONE(44100) H264 " -c:a aac",
     Expect::Carried},
    {"F4V, index first, AAC 48 kHz mono", Way::F4vToFlv,
     PICTURE TONE(48000) H264 " -c:a aac -ac 1 -movflags +faststart", Expect::Carried},
    {"F4V, AAC 5.1", Way::F4vToFlv, PICTURE TONE(48000) H264 " -c:a aac -ac 6", Expect::Carried},
    {"F4V, no sound", Way::F4vToFlv, PICTURE H264, Expect::Carried},
    {"F4V, H.264 High 10", Way::F4vToFlv, PICTURE H264_ANY " -pix_fmt yuv420p10le",
     Expect::Encoded},
    {"F4V, MP3 mono", Way::F4vToFlv, PICTURE TONE(44100) H264 " -c:a libmp3lame -ac 1",
     Expect::Carried},
    {"F4V, MP3 at 8 kHz", Way::F4vToFlv, PICTURE TONE(8000) H264 " -c:a libmp3lame -strict -1",
     Expect::Refused},
    {"F4V, negative composition offsets", Way::F4vToFlv,
     PICTURE TONE(44100) H264 " -c:a aac -movflags +negative_cts_offsets", Expect::Carried},
    {"F4V, head cut by an edit list between key frames", Way::F4vToFlv, " -ss 1.3 -i RAW -c copy",
     Expect::Encoded},
    {"F4V, head cut by an edit list at a key frame", Way::F4vToFlv, " -ss 1 -i RAW -c copy",
     Expect::Carried},
    {"F4V, tail cut by an edit list, no B-frames", Way::F4vToFlv,
     PICTURE TONE(44100) H264 " -bf 0 -c:a aac", Expect::Carried, false, true},
    {"F4V, tail cut by an edit list, B-frames", Way::F4vToFlv,
     PICTURE TONE(44100) H264 " -bf 2 -c:a aac", Expect::Carried, false, true},
};

// Halves the duration of every entry of every edit list (version 0) in an MP4: each track then
// shows only its first half.
void HalveEdits(const fs::path& file) {
    std::FILE* f = std::fopen(file.c_str(), "r+b");
    ASSERT_NE(f, nullptr);
    std::string bytes(fs::file_size(file), '\0');
    ASSERT_EQ(std::fread(bytes.data(), 1, bytes.size(), f), bytes.size());
    const auto number = [&](size_t at) {
        return uint32_t(uint8_t(bytes[at])) << 24 | uint32_t(uint8_t(bytes[at + 1])) << 16 |
               uint32_t(uint8_t(bytes[at + 2])) << 8 | uint32_t(uint8_t(bytes[at + 3]));
    };
    int halved = 0;
    for (size_t at = bytes.find("elst"); at != std::string::npos; at = bytes.find("elst", at + 1)) {
        ASSERT_EQ(bytes[at + 4], 0);
        const uint32_t count = number(at + 8);
        for (uint32_t i = 0; i < count; ++i) {
            const size_t place = at + 12 + i * 12;
            const uint32_t half = number(place) / 2;
            for (int k = 0; k < 4; ++k)
                bytes[place + size_t(k)] = char(half >> (24 - 8 * k));
            ++halved;
        }
    }
    ASSERT_GT(halved, 0);
    std::fseek(f, 0, SEEK_SET);
    ASSERT_EQ(std::fwrite(bytes.data(), 1, bytes.size(), f), bytes.size());
    std::fclose(f);
}

class RepackageTable : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(Shell("ffmpeg -version >/dev/null && ffprobe -version >/dev/null"))
            << "ffmpeg and ffprobe are needed to make and judge the test movies";
        char name[] = "/tmp/repackage-XXXXXX";
        ASSERT_NE(::mkdtemp(name), nullptr);
        folder_ = name;
    }
    void TearDown() override { fs::remove_all(folder_); }

    fs::path folder_;
};

TEST_F(RepackageTable, EveryRowAsFfprobeJudgesIt) {
    int index = 0;
    for (const Row& row : Rows) {
        SCOPED_TRACE(row.what);
        const bool toMp4 = row.way == Way::FlvToMp4;
        const fs::path source = folder_ / (std::to_string(++index) + (toMp4 ? ".flv" : ".f4v"));
        const fs::path target = folder_ / (std::to_string(index) + (toMp4 ? ".mp4" : "-out.flv"));
        // A row that cuts a movie cuts "raw.mp4": three seconds, a key frame every second.
        std::string ffmpeg = row.ffmpeg, log;
        if (const size_t raw = ffmpeg.find("RAW"); raw != std::string::npos) {
            const fs::path rawMovie = folder_ / "raw.mp4";
            ASSERT_TRUE(Shell("ffmpeg -v error -y -f lavfi -i "
                              "testsrc=size=160x120:rate=25:duration=3" TONE(44100) H264
                                  " -g 25 -c:a aac '" +
                                  rawMovie.string() + "' 2>&1",
                              &log))
                << log;
            ffmpeg.replace(raw, 3, "'" + rawMovie.string() + "'");
        }
        ASSERT_TRUE(Shell("ffmpeg -v error -y" + ffmpeg + (toMp4 ? " -f flv '" : " -f mp4 '") +
                              source.string() + "' 2>&1",
                          &log))
            << log;
        if (row.cutOff)
            fs::resize_file(source, fs::file_size(source) / 2);
        if (row.halveEdits)
            HalveEdits(source);

        const Outcome<Repackaged> done =
            toMp4 ? RepackageFlvAsMp4(source, target, {}) : RepackageMp4AsFlv(source, target, {});
        if (row.expect == Expect::Refused) {
            ASSERT_FALSE(done.ok());
            EXPECT_NE(done.failure().reason().find(toMp4 ? "cut off or damaged" : "8 kHz"),
                      std::string::npos)
                << done.failure().reason();
            EXPECT_FALSE(fs::exists(target));
            continue;
        }
        ASSERT_TRUE(done.ok()) << done.failure().reason();
        const Repackaged expected = row.expect == Expect::Carried   ? Repackaged::Written
                                    : row.expect == Expect::Encoded ? Repackaged::NeedsEncoding
                                                                    : Repackaged::LeftForConversion;
        EXPECT_EQ(*done, expected);
        if (row.expect != Expect::Carried) {
            EXPECT_FALSE(fs::exists(target));
            continue;
        }
        const Packets before = PacketsOf(source), after = PacketsOf(target);
        EXPECT_FALSE(after.hashes.empty());
        EXPECT_EQ(after.hashes, before.hashes);
        EXPECT_EQ(after.decodedBeforeShown, 0);
        EXPECT_EQ(FramesOf(target), FramesOf(source));
    }
}

} // namespace
} // namespace veltrona::repackage
