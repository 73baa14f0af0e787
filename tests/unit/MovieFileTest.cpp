// MP4 box trees read into sample tables, and laid out as FLV: small movies built here box by box
// (their samples are letters, not pictures: nothing here decodes).
#include "moviefile/AacConfiguration.h"
#include "moviefile/FlvReader.h"
#include "moviefile/FlvTags.h"
#include "moviefile/IsoBoxes.h"
#include "moviefile/MovieDamage.h"
#include "moviefile/Mp4IndexFirst.h"
#include "moviefile/Mp4SampleTables.h"
#include "moviefile/Mp4ToFlv.h"
#include "moviefile/SphericalVideo.h"
#include "moviefile/VideoColours.h"

#include <bit>
#include <cmath>
#include <gtest/gtest.h>
#include <map>
#include <vector>

namespace veltrona::moviefile {
namespace {

// Why an outcome failed; empty when it did not.
template <class T> std::string Why(const Outcome<T>& outcome) {
    return outcome ? std::string() : outcome.failure().reason();
}

// ---- building MP4 boxes ----

// Big-endian, in `bytes` bytes; bytes beyond the value's eight are zero.
std::string Be(uint64_t value, int bytes) {
    std::string out;
    for (int i = bytes - 1; i >= 0; --i)
        out += static_cast<char>(i < 8 ? (value >> (8 * i)) & 0xFF : 0);
    return out;
}

std::string Box(const std::string& type, const std::string& payload) {
    return Be(8 + payload.size(), 4) + type + payload;
}

std::string FullBox(const std::string& type, int version, const std::string& payload) {
    return Box(type, Be(uint64_t(version) << 24, 4) + payload);
}

using Pairs = std::vector<std::pair<uint32_t, int64_t>>;

std::string Table(const std::string& type, const Pairs& entries) {
    std::string payload = Be(entries.size(), 4);
    for (const auto& [count, value] : entries)
        payload += Be(count, 4) + Be(uint64_t(value), 4);
    return FullBox(type, 0, payload);
}

const std::string AvcConfig("\x01\x42\xC0\x0C\xFF\xE1\x00", 7);

std::string Avc1(const std::string& type = "avc1", bool withConfig = true,
                 const std::string& moreBoxes = {}) {
    std::string entry = std::string(6, '\0') + Be(1, 2) + std::string(16, '\0') + Be(320, 2) +
                        Be(160, 2) + std::string(50, '\0');
    if (withConfig)
        entry += Box("avcC", AvcConfig);
    return Box(type, entry + moreBoxes);
}

// A sound sample entry: mp4a with an esds of that object type and configuration, or ".mp3".
std::string SoundEntry(const std::string& type, int objectType, const std::string& config,
                       int channels = 2, int rate = 44100) {
    std::string entry = std::string(6, '\0') + Be(1, 2) + std::string(8, '\0') +
                        Be(uint64_t(channels), 2) + Be(16, 2) + Be(0, 4) +
                        Be(uint64_t(rate) << 16, 4);
    if (type == "mp4a") {
        const std::string specific = config.empty() ? "" : "\x05" + Be(config.size(), 1) + config;
        const std::string decoder = "\x04" + Be(13 + specific.size(), 1) +
                                    Be(uint64_t(objectType), 1) + "\x15" + std::string(11, '\0') +
                                    specific;
        const std::string es = "\x03" + Be(3 + decoder.size(), 1) + Be(1, 2) + '\0' + decoder;
        entry += FullBox("esds", 0, es);
    }
    return Box(type, entry);
}

struct Track {
    std::string handler = "vide";
    std::string entry = Avc1();
    uint32_t timescale = 1000;
    Pairs stts = {{4, 100}};
    Pairs ctts;
    std::vector<std::pair<uint32_t, uint32_t>> stsc = {{1, 2}};
    std::vector<uint64_t> chunks = {1000, 2000};
    std::vector<uint32_t> sizes = {10, 20, 30, 40};
    std::vector<uint32_t> keys = {1, 3}; // empty: no stss
    std::string edits;                   // the elst entries, of editVersion
    uint32_t editCount = 0;
    int editVersion = 0;
    std::string dataFlags = Be(1, 4); // self-contained
    bool offsets64 = false;           // co64 instead of stco
    std::string trakBoxes;            // more boxes in the track, after its header
};

std::string Trak(const Track& t) {
    std::string stbl = FullBox("stsd", 0, Be(1, 4) + t.entry) + Table("stts", t.stts);
    if (!t.ctts.empty())
        stbl += Table("ctts", t.ctts);
    std::string stsc = Be(t.stsc.size(), 4);
    for (const auto& [first, perChunk] : t.stsc)
        stsc += Be(first, 4) + Be(perChunk, 4) + Be(1, 4);
    stbl += FullBox("stsc", 0, stsc);
    std::string sizes = Be(0, 4) + Be(t.sizes.size(), 4);
    for (uint32_t s : t.sizes)
        sizes += Be(s, 4);
    stbl += FullBox("stsz", 0, sizes);
    std::string offsets = Be(t.chunks.size(), 4);
    for (uint64_t o : t.chunks)
        offsets += Be(o, t.offsets64 ? 8 : 4);
    stbl += FullBox(t.offsets64 ? "co64" : "stco", 0, offsets);
    if (!t.keys.empty()) {
        std::string keys = Be(t.keys.size(), 4);
        for (uint32_t k : t.keys)
            keys += Be(k, 4);
        stbl += FullBox("stss", 0, keys);
    }
    const std::string dinf = Box("dinf", FullBox("dref", 0, Be(1, 4) + Box("url ", t.dataFlags)));
    const std::string minf = Box("minf", dinf + Box("stbl", stbl));
    const std::string mdhd =
        FullBox("mdhd", 0, Be(0, 8) + Be(t.timescale, 4) + Be(0, 4) + Be(0, 4));
    const std::string hdlr = FullBox("hdlr", 0, Be(0, 4) + t.handler + std::string(12, '\0'));
    std::string trak = FullBox("tkhd", 0, std::string(80, '\0')) + t.trakBoxes;
    if (t.editCount > 0)
        trak += Box("edts", FullBox("elst", t.editVersion, Be(t.editCount, 4) + t.edits));
    return Box("trak", trak + Box("mdia", mdhd + hdlr + minf));
}

std::string Moov(const std::vector<Track>& tracks, const std::string& more = {}) {
    std::string moov = FullBox("mvhd", 0, Be(0, 8) + Be(1000, 4) + std::string(88, '\0'));
    for (const Track& t : tracks)
        moov += Trak(t);
    return moov + more;
}

std::string Edit(uint32_t duration, int32_t mediaTime, uint32_t rate = 0x10000) {
    return Be(duration, 4) + Be(uint32_t(mediaTime), 4) + Be(rate, 4);
}

std::string Edit64(uint64_t duration, int64_t mediaTime) {
    return Be(duration, 8) + Be(uint64_t(mediaTime), 8) + Be(0x10000, 4);
}

Track Sound() {
    Track t;
    t.handler = "soun";
    t.entry = SoundEntry("mp4a", 0x40, "\x12\x08"); // AAC LC, 44.1 kHz, mono
    t.timescale = 44100;
    t.stts = {{3, 1024}};
    t.stsc = {{1, 3}};
    t.chunks = {3000};
    t.sizes = {5, 6, 7};
    t.keys = {};
    return t;
}

// ---- reading FLV ----

struct FlvTag {
    int type;
    uint32_t ms;
    std::string data;
    uint64_t at;
};

std::vector<FlvTag> Tags(const std::string& flv) {
    std::vector<FlvTag> tags;
    size_t at = 13;
    while (at + 11 <= flv.size()) {
        const auto size = uint32_t(BigEndian(flv, at + 1, 3));
        const auto ms = uint32_t(BigEndian(flv, at + 4, 3) | BigEndian(flv, at + 7, 1) << 24);
        tags.push_back({static_cast<unsigned char>(flv[at]), ms, flv.substr(at + 11, size), at});
        EXPECT_EQ(BigEndian(flv, at + 11 + size, 4), 11 + size) << "the size after tag " << at;
        at += 11 + size + 4;
    }
    EXPECT_EQ(at, flv.size());
    return tags;
}

// The number after a name in AMF0 data, or -1.
double Number(const std::string& data, const std::string& name) {
    const size_t at = data.find(Be(name.size(), 2) + name + '\0');
    if (at == std::string::npos)
        return -1;
    return std::bit_cast<double>(BigEndian(data, at + 2 + name.size() + 1, 8));
}

// The numbers of a strict array after a name in AMF0 data.
std::vector<double> Numbers(const std::string& data, const std::string& name) {
    const size_t at = data.find(Be(name.size(), 2) + name + '\x0A');
    std::vector<double> values;
    if (at == std::string::npos)
        return values;
    const size_t first = at + 2 + name.size() + 1;
    for (uint64_t i = 0, n = BigEndian(data, first, 4); i < n; ++i)
        values.push_back(std::bit_cast<double>(BigEndian(data, first + 4 + i * 9 + 1, 8)));
    return values;
}

// Assembles the FLV from a source "file" held in a string.
class Assembler : public FileReceiver {
public:
    explicit Assembler(const std::string& source) : m_source(source) {}
    bool bytes(std::string_view bytes) override {
        out += bytes;
        return true;
    }
    bool range(uint64_t offset, uint64_t size) override {
        out += m_source.substr(offset, size);
        return true;
    }
    std::string out;

private:
    const std::string& m_source;
};

// A source file whose every byte from 1000 on names its place: the sample at 2000 of size 20
// is twenty times the letter for 2000.
std::string Source() {
    std::string file(4000, '\0');
    for (size_t i = 0; i < file.size(); ++i)
        file[i] = static_cast<char>('A' + i / 1000);
    return file;
}

// ---- the tests ----

TEST(MovieFileTest, BoxesAreReadOneAfterAnotherUpToDamage) {
    const std::string boxes = Box("free", "ab") + Box("moov", "xyz") + Be(1, 4) + "wide" +
                              Be(20, 8) + "1234" + Be(99, 4) + "cut!";
    std::vector<std::string> seen;
    EachBox(boxes, [&](const std::string& type, std::string_view payload) {
        seen.push_back(type + ":" + std::string(payload));
    });
    EXPECT_EQ(seen, (std::vector<std::string>{"free:ab", "moov:xyz", "wide:1234"}));
    EXPECT_EQ(ChildBox(boxes, "moov"), std::optional<std::string_view>("xyz"));
    EXPECT_FALSE(ChildBox(boxes, "mdat"));

    const ReadAt read = [&boxes](uint64_t at, size_t n) { return boxes.substr(at, n); };
    const auto moov = FindTopLevelBox(read, boxes.size(), "moov");
    ASSERT_TRUE(moov);
    EXPECT_EQ(moov->payloadAt, 18u);
    EXPECT_EQ(moov->payloadSize, 3u);
    EXPECT_FALSE(FindTopLevelBox(read, boxes.size(), "mdat")); // the damaged box ends the walk
}

// A file that ends before its first picture is told from its headers, at once; a whole one, or
// one that is not a movie at all, is left to the decoder.
TEST(MovieFileTest, MovieCutOffBeforeItsFirstPictureIsTold) {
    const std::string flvHead = std::string("FLV\x01\x05\0\0\0\x09", 9) + Be(0, 4);
    const auto tag = [](int type, const std::string& data) {
        return Be(type, 1) + Be(data.size(), 3) + Be(0, 4) + Be(0, 3) + data +
               Be(11 + data.size(), 4);
    };
    const std::string script = tag(18, "onMetaData"), sound = tag(8, "mp3!"),
                      picture = tag(9, "frame"),
                      avcConfig = tag(9, std::string("\x17\x00"
                                                     "config",
                                                     8)),
                      avcFrame = tag(9, "\x17\x01"
                                        "frame");
    const std::string mp4 = Box("ftyp", "f4v ") + Box("moov", "index") + Box("mdat", "data");
    const struct {
        const char* what;
        std::string file;
        MovieDamage damage;
    } cases[] = {
        {"FLV with a picture", flvHead + script + sound + picture, MovieDamage::None},
        {"FLV cut inside its picture",
         (flvHead + script + picture).substr(0, flvHead.size() + script.size() + 13),
         MovieDamage::CutOff},
        {"FLV cut inside a header",
         (flvHead + script + picture).substr(0, flvHead.size() + script.size() + 5),
         MovieDamage::CutOff},
        {"FLV header cut", flvHead.substr(0, 6), MovieDamage::CutOff},
        {"FLV header alone", flvHead, MovieDamage::Empty},
        {"H.264 FLV with a frame", flvHead + avcConfig + avcFrame, MovieDamage::None},
        {"H.264 FLV cut after its configuration", flvHead + avcConfig + avcFrame.substr(0, 14),
         MovieDamage::CutOff},
        {"FLV of sound only", flvHead + script + sound + sound, MovieDamage::NoPicture},
        {"MP4 with its index", mp4, MovieDamage::None},
        {"MP4 cut before its index",
         (Box("ftyp", "f4v ") + Box("mdat", "data") + mp4).substr(0, 20), MovieDamage::CutOff},
        {"not a movie", "This is a text file.", MovieDamage::None},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const ReadAt read = [&c](uint64_t at, size_t n) {
            return at < c.file.size() ? c.file.substr(at, n) : std::string();
        };
        const MovieDamageFound found = FindMovieDamage(read, c.file.size());
        EXPECT_EQ(found.damage, c.damage);
        EXPECT_EQ(found.text.empty(), c.damage == MovieDamage::None) << found.text;
    }

    // Followed to the end, damage after the first picture is found too.
    const std::string whole = flvHead + script + picture + sound + picture;
    const struct {
        const char* what;
        std::string file;
        MovieDamage damage;
    } throughout[] = {
        {"whole FLV", whole, MovieDamage::None},
        {"FLV cut after its first picture", whole.substr(0, whole.size() - 8), MovieDamage::CutOff},
        {"FLV with a part of no known type", flvHead + picture + tag(7, "what?") + sound,
         MovieDamage::Damaged},
    };
    for (const auto& c : throughout) {
        SCOPED_TRACE(c.what);
        const ReadAt read = [&c](uint64_t at, size_t n) {
            return at < c.file.size() ? c.file.substr(at, n) : std::string();
        };
        EXPECT_EQ(FindMovieDamage(read, c.file.size()).damage, MovieDamage::None);
        EXPECT_EQ(FindMovieDamage(read, c.file.size(), FlvFollowed::ToTheEnd).damage, c.damage);
    }
}

TEST(MovieFileTest, MoviesAnFlvCanCarryAreTakenOthersSayWhy) {
    Track mp3 = Sound();
    mp3.entry = SoundEntry("mp4a", 0x6B, "");
    Track dotMp3 = Sound();
    dotMp3.entry = SoundEntry(".mp3", 0, "");
    Track ac3 = Sound();
    ac3.entry = SoundEntry("mp4a", 0xA5, "");
    Track aacWithout = Sound();
    aacWithout.entry = SoundEntry("mp4a", 0x40, "");
    Track avc3 = Track{};
    avc3.entry = Avc1("avc3", false);
    Track mpeg4 = Track{};
    mpeg4.entry = Box("mp4v", std::string(78, '\0'));
    Track cut = Track{};
    cut.edits = Edit(100, 0) + Edit(100, 200);
    cut.editCount = 2;
    Track elsewhere = Track{};
    elsewhere.dataFlags = Be(0, 4);
    Track tooFewChunks = Track{};
    tooFewChunks.chunks = {1000};
    Track timesMismatch = Track{};
    timesMismatch.stts = {{3, 100}};
    Track offsetsMismatch = Track{};
    offsetsMismatch.ctts = {{5, 100}};

    struct Case {
        const char* what;
        std::string moov;
        const char* unsupportedHas; // empty: taken
        std::optional<Mp4AudioCodec> audio;
    };
    const Case cases[] = {
        {"H.264 and AAC", Moov({Track{}, Sound()}), "", Mp4AudioCodec::Aac},
        {"H.264 alone", Moov({Track{}}), "", std::nullopt},
        {"MP3 by object type", Moov({Track{}, mp3}), "", Mp4AudioCodec::Mp3},
        {"MP3 by entry", Moov({Track{}, dotMp3}), "", Mp4AudioCodec::Mp3},
        {"other sound", Moov({Track{}, ac3}), "object type 165", std::nullopt},
        {"AAC without configuration", Moov({Track{}, aacWithout}), "configuration", std::nullopt},
        {"avc3 without avcC", Moov({avc3}), "configuration", std::nullopt},
        {"MPEG-4 Part 2 video", Moov({mpeg4}), "video of type mp4v", std::nullopt},
        {"no video", Moov({Sound()}), "no video track", std::nullopt},
        {"two videos", Moov({Track{}, Track{}}), "several video tracks", std::nullopt},
        {"fragments", Moov({Track{}}, Box("mvex", "")), "fragmented", std::nullopt},
        {"edit that cuts", Moov({cut}), "cuts or repeats", std::nullopt},
        {"samples elsewhere", Moov({elsewhere}), "another file", std::nullopt},
        {"chunks short", Moov({tooFewChunks}), "does not match the samples", std::nullopt},
        {"decode times short", Moov({timesMismatch}), "do not match", std::nullopt},
        {"offsets too many", Moov({offsetsMismatch}), "do not match", std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const Outcome<Mp4Movie> r = ReadMp4Movie(c.moov);
        if (std::string(c.unsupportedHas).empty()) {
            ASSERT_TRUE(r) << Why(r);
            EXPECT_EQ(r->video.width, 320);
            EXPECT_EQ(r->audio ? std::optional(r->audio->codec) : std::nullopt, c.audio);
        } else {
            EXPECT_FALSE(r);
            EXPECT_NE(Why(r).find(c.unsupportedHas), std::string::npos) << Why(r);
        }
    }
    // The AAC configuration says mono at 44.1 kHz where the entry said stereo.
    const Outcome<Mp4Movie> aac = ReadMp4Movie(Moov({Track{}, Sound()}));
    EXPECT_EQ(aac->audio->channels, 1);
    EXPECT_EQ(aac->audio->sampleRate, 44100);
    EXPECT_EQ(aac->audio->aacConfig, "\x12\x08");
}

TEST(MovieFileTest, SamplesWalkChunksTimesAndKeyFrames) {
    Track t;
    t.stts = {{2, 512}, {0, 9}, {4, 256}};
    t.ctts = {{1, 1024}, {1, 0}, {4, 512}};
    t.stsc = {{1, 2}, {3, 1}};
    t.chunks = {100, 200, 300, 400};
    t.sizes = {10, 20, 30, 40, 50, 60};
    t.keys = {1, 4};
    t.edits = Edit(1000, -1) + Edit(5000, 1024); // an empty second first, then from 1024 on
    t.editCount = 2;
    const std::string moov = Moov({t}); // the tables are read in place
    const Outcome<Mp4Movie> r = ReadMp4Movie(moov);
    ASSERT_TRUE(r) << Why(r);
    // The movie's time scale is 1000, the track's 1000 as well: the lead is 1000 ticks.
    Mp4Samples samples(r->video.track);
    std::vector<std::vector<int64_t>> seen;
    for (Mp4Sample s; samples.next(s);)
        seen.push_back({int64_t(s.offset), s.size, s.decodeTime, s.showTime, s.key});
    const std::vector<std::vector<int64_t>> expected = {
        {100, 10, -24, 1000, 1},  {110, 20, 488, 488, 0},   {200, 30, 1000, 1512, 0},
        {230, 40, 1256, 1768, 1}, {300, 50, 1512, 2024, 0}, {400, 60, 1768, 2280, 0},
    };
    EXPECT_EQ(seen, expected);
}

TEST(MovieFileTest, TrackRotationIsReadFromItsMatrix) {
    // A version 0 track header up to its picture size: the matrix's a, b, c and d set.
    const auto tkhd = [](int32_t a, int32_t b, int32_t c, int32_t d, bool version1 = false) {
        std::string t = Be(version1 ? 0x01000000 : 0, 4) + std::string(version1 ? 48 : 36, '\0');
        t += Be(uint32_t(a), 4) + Be(uint32_t(b), 4) + Be(0, 4) + Be(uint32_t(c), 4) +
             Be(uint32_t(d), 4) + Be(0, 4) + Be(0, 4) + Be(0, 4) + Be(0x40000000, 4);
        return t + Be(160 << 16, 4) + Be(96 << 16, 4);
    };
    constexpr int32_t One = 0x10000;
    EXPECT_EQ(ReadTrackRotation(tkhd(One, 0, 0, One)), 0);
    EXPECT_EQ(ReadTrackRotation(tkhd(0, One, -One, 0)), 90);
    EXPECT_EQ(ReadTrackRotation(tkhd(-One, 0, 0, -One)), 180);
    EXPECT_EQ(ReadTrackRotation(tkhd(0, -One, One, 0, true)), 270);
    EXPECT_EQ(ReadTrackPictureSize(tkhd(0, One, -One, 0, true)).width, 160);
    EXPECT_EQ(ReadTrackRotation(tkhd(0, One, -One, 0).substr(0, 50)), 0);
}

TEST(MovieFileTest, FlvTagsAndMetaDataReadBackAsWritten) {
    // A time past 24 bits keeps its extended byte; the filter bit is not part of the type.
    const auto head = ReadFlvTagHead(FlvTagHeader(FlvTagType::Video, 0x123456, 0x12345678));
    ASSERT_TRUE(head);
    EXPECT_EQ(head->type, uint8_t(FlvTagType::Video));
    EXPECT_EQ(head->dataSize, 0x123456u);
    EXPECT_EQ(head->milliseconds, 0x12345678u);
    EXPECT_EQ(ReadFlvTagHead(std::string("\x28", 1) + std::string(10, '\0'))->type, 8);
    EXPECT_FALSE(ReadFlvTagHead(std::string(10, '\0')));
    EXPECT_EQ(FlvFirstTagAt(FlvFileHeader(true)), FlvFileHeaderSize);
    EXPECT_FALSE(FlvFirstTagAt("FLV\x01"));

    FlvMetaData meta;
    meta.number("width", 640);
    meta.number("height", 320);
    EXPECT_EQ(FlvMetaDataNumber(meta.data(), "height"), 320);
    EXPECT_FALSE(FlvMetaDataNumber(meta.data(), "duration"));
    // Cut inside the number: nothing read past the end.
    const std::string data = meta.data();
    EXPECT_FALSE(FlvMetaDataNumber(data.substr(0, data.find("height") + 10), "height"));
}

TEST(MovieFileTest, FlvPacketHeadsHoldOnlyTheirOwnBytes) {
    // Packets shorter than a head: an MP3 packet of one byte, whose tag end and the next tag
    // would make four bytes, and an H.264 end of sequence with no bytes of its own.
    struct Case {
        FlvTagType type;
        std::string data;
        FlvPacketKind kind;
        std::string head;
    };
    const Case cases[] = {
        {FlvTagType::Audio, "\x2F\xFF", FlvPacketKind::Sound, "\xFF"},
        {FlvTagType::Audio, "\x2F\xFF\xFB\x90\x64", FlvPacketKind::Sound, "\xFF\xFB\x90\x64"},
        {FlvTagType::Video, std::string("\x17\x02\0\0\0", 5), FlvPacketKind::AvcEnd, ""},
        {FlvTagType::Audio, "\x2F\xFF", FlvPacketKind::Sound, "\xFF"},
    };
    std::string flv = FlvFileHeader(true);
    for (const Case& c : cases)
        flv += FlvTagHeader(c.type, uint32_t(c.data.size()), 0) + c.data +
               FlvTagEnd(uint32_t(c.data.size()));
    FlvReader reader([&flv](uint64_t at, size_t n) { return flv.substr(at, n); }, flv.size());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.data.size());
        FlvPacket packet;
        const Outcome<bool> more = reader.next(packet);
        ASSERT_TRUE(more && *more);
        EXPECT_EQ(packet.kind, c.kind);
        EXPECT_EQ(packet.head, c.head);
        EXPECT_EQ(packet.size, c.head.size());
    }
    FlvPacket packet;
    const Outcome<bool> more = reader.next(packet);
    EXPECT_TRUE(more && !*more);
}

TEST(MovieFileTest, SequenceParameterSetWithScalingListsGivesItsSize) {
    // A High profile configuration of 160 by 128 whose first scaling list ends at once with a
    // delta of -8, and the same with a delta of 31 bits that no encoder writes: read without an
    // overflow, it leaves too few bits for the rest.
    const auto ue = [](uint32_t v) {
        std::string code;
        for (uint64_t n = uint64_t(v) + 1; n > 0; n >>= 1)
            code.insert(code.begin(), n & 1 ? '1' : '0');
        return std::string(code.size() - 1, '0') + code;
    };
    const auto avcC = [&](uint32_t delta) {
        std::string bits = ue(0) + ue(1) + ue(0) + ue(0) + "0" + "1" + "1" + ue(delta) + "0000000" +
                           ue(0) + ue(2) + ue(1) + "0" + ue(9) + ue(7) + "110" + "1";
        bits.resize((bits.size() + 7) / 8 * 8, '0');
        std::string sps("\x67\x64\x00\x1f", 4);
        for (size_t i = 0; i < bits.size(); i += 8)
            sps += char(std::stoi(bits.substr(i, 8), nullptr, 2));
        return std::string("\x01\x64\x00\x1f\xff\xe1", 6) + Be(sps.size(), 2) + sps;
    };
    AvcFacts facts;
    ASSERT_TRUE(ReadAvcFacts(avcC(16), facts)); // se -8
    EXPECT_EQ(facts.width, 160);
    EXPECT_EQ(facts.height, 128);
    EXPECT_EQ(AvcNotPlayable(facts), "");
    EXPECT_FALSE(ReadAvcFacts(avcC(0xFFFFFFFE), facts)); // se -(2^31 - 1)
}

TEST(MovieFileTest, Mp4BecomesInterleavedFlvTags) {
    // Video at 1000 ticks a second, B-frames shown 200 ms after decoding; AAC whose first 1024
    // samples are the encoder's lead-in, cut by its edit.
    Track video;
    video.ctts = {{4, 200}};
    video.edits = Edit(400, 200);
    video.editCount = 1;
    Track sound = Sound();
    sound.edits = Edit(400, 1024);
    sound.editCount = 1;
    const std::string source = Source();
    const std::string moov = Moov({video, sound});
    const Outcome<Mp4Movie> r = ReadMp4Movie(moov);
    ASSERT_TRUE(r) << Why(r);
    const Mp4ToFlv flv(*r, source.size());
    ASSERT_EQ(Why(flv.intact()), "");
    ASSERT_EQ(Why(flv.carried()), "");
    Assembler out(source);
    ASSERT_TRUE(flv.write(out));
    ASSERT_EQ(out.out.size(), flv.size());
    EXPECT_EQ(out.out.substr(0, 13), std::string("FLV\x01\x05\0\0\0\x09\0\0\0\0", 13));

    // The video is decoded from 200 ms before its start: everything moves 200 ms later. The
    // sound's first frame ends where its edit starts: it is not played, and left out. The movie
    // ends when its last picture has been shown.
    struct Expected {
        int type;
        uint32_t ms;
        std::string data;
    };
    const auto picture = [](char frame, int composition, const std::string& bytes) {
        return std::string(1, frame) + '\x01' + Be(uint64_t(composition), 3) + bytes;
    };
    const std::vector<Expected> expected = {
        {9, 0, std::string("\x17\0\0\0\0", 5) + AvcConfig},
        {8, 0, std::string("\xAF\0", 2) + "\x12\x08"},
        {9, 0, picture('\x17', 200, std::string(10, 'B'))},
        {8, 200, "\xAF\x01" + std::string(6, 'D')},
        {9, 100, picture('\x27', 200, std::string(20, 'B'))},
        {8, 223, "\xAF\x01" + std::string(7, 'D')},
        {9, 200, picture('\x17', 200, std::string(30, 'C'))},
        {9, 300, picture('\x27', 200, std::string(40, 'C'))},
    };
    std::vector<FlvTag> tags = Tags(out.out);
    ASSERT_EQ(tags.size(), expected.size() + 1);
    const FlvTag meta = tags.front();
    EXPECT_EQ(meta.type, 18);
    tags.erase(tags.begin());
    // Tags come in decode-time order, pictures first at equal times.
    EXPECT_TRUE(std::is_sorted(tags.begin(), tags.end(),
                               [](const FlvTag& a, const FlvTag& b) { return a.ms < b.ms; }));
    std::multimap<uint32_t, std::pair<int, std::string>> byTime;
    for (const FlvTag& t : tags)
        byTime.emplace(t.ms, std::pair{t.type, t.data});
    for (const Expected& e : expected) {
        bool found = false;
        for (auto [it, end] = byTime.equal_range(e.ms); it != end; ++it)
            found = found || it->second == std::pair{e.type, e.data};
        EXPECT_TRUE(found) << "tag " << e.type << " at " << e.ms;
    }

    EXPECT_DOUBLE_EQ(Number(meta.data, "duration"), 0.6);
    EXPECT_EQ(Number(meta.data, "width"), 320);
    EXPECT_EQ(Number(meta.data, "height"), 160);
    EXPECT_EQ(Number(meta.data, "framerate"), 10);
    EXPECT_EQ(Number(meta.data, "videocodecid"), 7);
    EXPECT_EQ(Number(meta.data, "audiocodecid"), 10);
    EXPECT_EQ(Number(meta.data, "audiosamplerate"), 44100);
    EXPECT_EQ(Number(meta.data, "filesize"), double(out.out.size()));
    // The key frame index points at the key pictures' tags.
    const std::vector<double> places = Numbers(meta.data, "filepositions");
    EXPECT_EQ(Numbers(meta.data, "times"), (std::vector<double>{0.0, 0.2}));
    ASSERT_EQ(places.size(), 2u);
    for (double place : places) {
        const auto tag = std::find_if(tags.begin(), tags.end(),
                                      [place](const FlvTag& t) { return double(t.at) == place; });
        ASSERT_NE(tag, tags.end()) << place;
        EXPECT_EQ(tag->data.substr(0, 2), "\x17\x01");
    }
}

TEST(MovieFileTest, SamplesOutsideTheFileAndSoundFlvCannotNameAreCaught) {
    const std::string source = Source();
    Track past;
    past.chunks = {1000, 3990};
    const std::string pastMoov = Moov({past});
    const Outcome<Mp4Movie> damaged = ReadMp4Movie(pastMoov);
    ASSERT_TRUE(damaged);
    EXPECT_NE(Why(Mp4ToFlv(*damaged, source.size()).intact()).find("past the end of the file"),
              std::string::npos);

    Track mp3 = Sound();
    mp3.entry = SoundEntry(".mp3", 0, "", 2, 48000);
    const std::string loudMoov = Moov({Track{}, mp3});
    const Outcome<Mp4Movie> loud = ReadMp4Movie(loudMoov);
    ASSERT_TRUE(loud);
    EXPECT_EQ(Why(Mp4ToFlv(*loud, source.size()).carried()), "MP3 sound at 48000 Hz");
    mp3.entry = SoundEntry(".mp3", 0, "", 1, 22050);
    const std::string fineMoov = Moov({Track{}, mp3});
    const Outcome<Mp4Movie> fine = ReadMp4Movie(fineMoov);
    const Mp4ToFlv flv(*fine, source.size());
    ASSERT_EQ(Why(flv.carried()), "");
    Assembler out(source);
    ASSERT_TRUE(flv.write(out));
    // MP3, 22 kHz, 16 bits, mono; no configuration tag.
    const std::vector<FlvTag> tags = Tags(out.out);
    const auto sound =
        std::find_if(tags.begin(), tags.end(), [](const FlvTag& t) { return t.type == 8; });
    ASSERT_NE(sound, tags.end());
    EXPECT_EQ(sound->data, "\x2A" + std::string(5, 'D'));
}

TEST(MovieFileTest, NegativeCompositionOffsetsStartDecodingEarlier) {
    // Pictures shown 100 ms before the decode-time table decodes them: decoding starts 100 ms
    // earlier, so that every picture is decoded before it is shown, and everything moves 100 ms
    // later to start at 0. The times they are shown at stay 100 ms apart, in their order.
    Track video;
    video.ctts = {{1, 0}, {1, 200}, {2, -100}};
    const std::string source = Source();
    const std::string moov = Moov({video});
    const Outcome<Mp4Movie> r = ReadMp4Movie(moov);
    ASSERT_TRUE(r) << Why(r);
    const Mp4ToFlv flv(*r, source.size());
    ASSERT_EQ(Why(flv.intact()), "");
    Assembler out(source);
    ASSERT_TRUE(flv.write(out));
    std::vector<std::pair<uint32_t, uint64_t>> pictures; // decode time, composition time
    for (const FlvTag& t : Tags(out.out))
        if (t.type == 9 && t.data[1] == 1)
            pictures.emplace_back(t.ms, BigEndian(t.data, 2, 3));
    const std::vector<std::pair<uint32_t, uint64_t>> expected = {
        {0, 100}, {100, 300}, {200, 0}, {300, 0}};
    EXPECT_EQ(pictures, expected);
}

TEST(MovieFileTest, TablesThatWouldOverflowOrAmplifyAreRefused) {
    // Each case is one video track over Source(); damage empty: an FLV whose first picture is at
    // firstMs.
    struct Case {
        std::string name;
        Track video;
        std::string damage;
        uint32_t firstMs = 0;
    };
    std::vector<Case> cases;
    {
        Case c{"an edit from the end of 64-bit time", {}, "far beyond"};
        c.video.edits = Edit64(400, INT64_MAX);
        c.video.editCount = 1;
        c.video.editVersion = 1;
        cases.push_back(c);
    }
    {
        Case c{"an empty edit of 2^64 ticks", {}, "49 days"};
        c.video.edits = Edit64(UINT64_MAX, -1) + Edit64(400, 0);
        c.video.editCount = 2;
        c.video.editVersion = 1;
        cases.push_back(c);
    }
    {
        // 34 days of lead at the largest time scale: 10^16 ticks, still an FLV time.
        Case c{"a long lead at a huge time scale", {}, "", 3000000000u};
        c.video.timescale = 0xFFFFFFFF;
        c.video.edits = Edit(3000000000u, -1) + Edit(400, 0);
        c.video.editCount = 2;
        cases.push_back(c);
    }
    {
        Case c{"pictures decoded after 49 days", {}, "49 days"};
        c.video.stts = {{2, 0xFFFFFFFF}, {2, 100}};
        cases.push_back(c);
    }
    {
        Case c{"a picture shown weeks after its decoding", {}, "damaged"};
        c.video.ctts = {{4, 0x7FFFFFFF}};
        cases.push_back(c);
    }
    {
        // Four 1500-byte samples, all at the same place of a 4000-byte file.
        Case c{"chunks that point at the same bytes", {}, "share the same bytes"};
        c.video.stsc = {{1, 1}};
        c.video.chunks = {1000, 1000, 1000, 1000};
        c.video.sizes = {1500, 1500, 1500, 1500};
        cases.push_back(c);
    }
    {
        // Empty samples cost no bytes of the file, yet a tag each in the FLV.
        Case c{"more samples than the file has bytes", {}, "more samples than the file"};
        c.video.stts = {{5000, 1}};
        c.video.stsc = {{1, 5000}};
        c.video.chunks = {1000};
        c.video.sizes.assign(5000, 0);
        c.video.keys = {1};
        cases.push_back(c);
    }

    const std::string source = Source();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string moov = Moov({c.video});
        const Outcome<Mp4Movie> r = ReadMp4Movie(moov);
        ASSERT_TRUE(r) << Why(r);
        const Mp4ToFlv flv(*r, source.size());
        EXPECT_EQ(Why(flv.carried()), "");
        if (!c.damage.empty()) {
            EXPECT_NE(Why(flv.intact()).find(c.damage), std::string::npos) << Why(flv.intact());
            continue;
        }
        ASSERT_EQ(Why(flv.intact()), "");
        Assembler out(source);
        ASSERT_TRUE(flv.write(out));
        EXPECT_EQ(out.out.size(), flv.size());
        const std::vector<FlvTag> tags = Tags(out.out);
        const auto first = std::find_if(tags.begin(), tags.end(), [](const FlvTag& t) {
            return t.type == 9 && t.data[1] == 1;
        });
        ASSERT_NE(first, tags.end());
        EXPECT_EQ(first->ms, c.firstMs);
    }
}

TEST(MovieFileTest, MetaDataOfAMillionKeyFramesFitsItsTag) {
    // A million one-byte key pictures, one a millisecond: listing them all would take 18 MB,
    // beyond the 16 MiB a tag can hold.
    constexpr uint32_t Count = 1000000;
    const std::string source(Count + 1000, 'x');
    Track video;
    video.stts = {{Count, 1}};
    video.stsc = {{1, Count}};
    video.chunks = {1000};
    video.sizes.assign(Count, 1);
    video.keys = {}; // every picture is a key frame
    const std::string moov = Moov({video});
    const Outcome<Mp4Movie> r = ReadMp4Movie(moov);
    ASSERT_TRUE(r) << Why(r);
    const Mp4ToFlv flv(*r, source.size());
    ASSERT_EQ(Why(flv.intact()), "");
    ASSERT_EQ(Why(flv.carried()), "");

    // Keeps the head (header, metadata, configuration) and counts the rest.
    struct Head : FileReceiver {
        std::string head;
        uint64_t size = 0;
        bool bytes(std::string_view bytes) override {
            if (head.empty())
                head = bytes;
            size += bytes.size();
            return true;
        }
        bool range(uint64_t, uint64_t size) override {
            this->size += size;
            return true;
        }
    } out;
    ASSERT_TRUE(flv.write(out));
    EXPECT_EQ(out.size, flv.size());
    const std::string& head = out.head;
    ASSERT_GT(head.size(), 13u + 11);
    EXPECT_EQ(head[13], 18);
    const uint64_t dataSize = BigEndian(head, 14, 3);
    ASSERT_LE(13 + 11 + dataSize + 4, head.size());
    EXPECT_EQ(BigEndian(head, 13 + 11 + dataSize, 4), 11 + dataSize);
    const std::string data = head.substr(13 + 11, dataSize);
    EXPECT_EQ(Number(data, "filesize"), double(flv.size()));
    // Every n-th key frame, from the first, in order; places that are the pictures' own.
    const std::vector<double> times = Numbers(data, "times");
    const std::vector<double> places = Numbers(data, "filepositions");
    ASSERT_GE(times.size(), Count / 2);
    ASSERT_LT(times.size(), Count);
    ASSERT_EQ(places.size(), times.size());
    // A picture's index is its time in milliseconds.
    const auto picture = [&](size_t i) { return std::llround(times[i] * 1000); };
    const long long step = picture(1);
    const double tagSize = FlvTagFrame + FlvAvcHeadSize + 1;
    for (size_t i = 0; i < times.size(); ++i) {
        ASSERT_EQ(picture(i), static_cast<long long>(i) * step) << i;
        ASSERT_EQ(places[i], double(head.size()) + double(picture(i)) * tagSize) << i;
    }
}

// The spherical marking: the older XMP packet in the track's "uuid" box (as element or
// attribute) and the newer sv3d/st3d boxes of the sample entry, which win; the marking of the
// video track only; and what the viewers refuse or warn about.
TEST(MovieFileTest, SphericalMarkingNamesProjectionAndStereo) {
    const std::string uuid("\xFF\xCC\x82\x63\xF8\x55\x4A\x93\x88\x14\x58\x7A\x02\x52\x1F\xDD", 16);
    const auto xmp = [&](const std::string& body) {
        return Box("uuid", uuid + "<rdf:SphericalVideo xmlns:GSpherical=\"x\">" + body +
                               "</rdf:SphericalVideo>");
    };
    const auto sv3d = [](const std::string& projection) {
        return Box("sv3d", Box("svhd", Be(0, 4) + std::string("cam\0", 4)) +
                               Box("proj", FullBox("prhd", 0, Be(0, 12)) + projection));
    };
    const std::string equi = FullBox("equi", 0, Be(0, 16));
    const auto st3d = [](int mode) { return FullBox("st3d", 0, Be(uint64_t(mode), 1)); };
    struct Case {
        const char* name;
        std::string trakBoxes;
        std::string entryBoxes;
        Projection projection;
        StereoLayout stereo;
    } const cases[] = {
        {"unmarked", "", "", Projection::NotMarked, StereoLayout::Mono},
        {"xmp element",
         xmp("<GSpherical:Spherical>true</GSpherical:Spherical><GSpherical:ProjectionType>"
             "equirectangular</GSpherical:ProjectionType><GSpherical:StereoMode>top-bottom"
             "</GSpherical:StereoMode>"),
         "", Projection::Equirectangular, StereoLayout::TopBottom},
        {"xmp attribute", xmp("<x GSpherical:ProjectionType = 'Equi-Angular Cubemap'/>"), "",
         Projection::EquiAngularCubeMap, StereoLayout::Mono},
        {"xmp spherical only", xmp("<GSpherical:Spherical>true</GSpherical:Spherical>"), "",
         Projection::Equirectangular, StereoLayout::Mono},
        {"xmp under another identifier",
         Box("uuid", std::string(16, 'x') + "<GSpherical:ProjectionType>cubemap<"), "",
         Projection::NotMarked, StereoLayout::Mono},
        {"sv3d equi, st3d left-right", "", sv3d(equi) + st3d(2), Projection::Equirectangular,
         StereoLayout::LeftRight},
        {"sv3d cube map", "", sv3d(FullBox("cbmp", 0, Be(0, 8))), Projection::CubeMap,
         StereoLayout::Mono},
        {"sv3d mesh", "", sv3d(Box("mshp", "")), Projection::Mesh, StereoLayout::Mono},
        {"boxes win over xmp", xmp("<GSpherical:ProjectionType>cylindrical<"), sv3d(equi) + st3d(1),
         Projection::Equirectangular, StereoLayout::TopBottom},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Track video;
        video.trakBoxes = c.trakBoxes;
        video.entry = Avc1("avc1", true, c.entryBoxes);
        Track sound = Sound();
        sound.trakBoxes = xmp("<GSpherical:ProjectionType>cubemap<");
        const SphericalVideo found = ReadSphericalVideo(Moov({sound, video}));
        EXPECT_EQ(found.projection, c.projection);
        EXPECT_EQ(found.stereo, c.stereo);
    }

    // A sample entry too short for its own fields is read as unmarked, not past its end.
    Track cut;
    cut.entry = Box("avc1", std::string(20, '\0'));
    EXPECT_EQ(ReadSphericalVideo(Moov({cut})).projection, Projection::NotMarked);

    const SphericalVideo mono{Projection::Equirectangular, StereoLayout::Mono};
    const SphericalVideo topBottom{Projection::Equirectangular, StereoLayout::TopBottom};
    EXPECT_EQ(SphericalWarning(mono, 3840, 1920), "");
    EXPECT_EQ(SphericalWarning(topBottom, 3840, 3840), "");
    EXPECT_EQ(SphericalWarning({Projection::Cylindrical, StereoLayout::Mono}, 4000, 1000), "");
    EXPECT_EQ(SphericalWarning({}, 4000, 1000), "");
    EXPECT_NE(SphericalWarning({}, 1920, 1440), "");
    EXPECT_NE(SphericalWarning(mono, 4000, 1000), "");
    EXPECT_NE(SphericalWarning(mono, 1920, 1080).find("1920 x 1080, not 2:1"), std::string::npos);
    EXPECT_NE(SphericalWarning(topBottom, 3840, 1920).find("3840 x 960"), std::string::npos);
    for (const Projection refused :
         {Projection::CubeMap, Projection::EquiAngularCubeMap, Projection::Mesh, Projection::Other})
        EXPECT_NE(SphericalRefusal({refused, StereoLayout::Mono}).find("equirectangular"),
                  std::string::npos);
    EXPECT_EQ(SphericalRefusal(topBottom), "");
    EXPECT_EQ(SphericalRefusal({}), "");
}

} // namespace
} // namespace veltrona::moviefile

namespace veltrona::moviefile {
namespace {

// The index moved in front of the media data: the new file holds the same boxes, the index
// before the first media data box, and every sample read through the new index is the bytes the
// source's index named.
TEST(MovieFileTest, IndexMovesInFrontOfTheMediaWithItsOffsets) {
    const std::string ftyp = Box("ftyp", "isom" + Be(0, 4));
    // Media data whose every byte names its place, samples where the tracks below say.
    const auto media = [](size_t from, size_t size) {
        std::string bytes(size, '\0');
        for (size_t i = 0; i < size; ++i)
            bytes[i] = char((from + i) * 7 % 251);
        return bytes;
    };
    Track video;
    video.chunks = {24, 124};
    Track sound = Sound();
    sound.chunks = {300};
    Track sound64 = sound;
    sound64.offsets64 = true;
    const std::string mdat = Box("mdat", media(24, 400)); // at 16, samples from 24 on
    const std::string moov = Box("moov", Moov({video, sound}));
    // The same, its media data in two boxes (the second sound chunk in the second one).
    Track soundSplit = sound;
    soundSplit.stsc = {{1, 1}};
    soundSplit.chunks = {300, 432};
    soundSplit.sizes = {5, 6};
    soundSplit.stts = {{2, 1024}};
    const std::string split = Box("mdat", media(24, 400)) + Box("mdat", media(432, 20));
    struct Case {
        const char* name;
        std::string file;
        std::vector<std::string> order; // the top-level boxes of the new file; empty: not needed
    };
    const Case cases[] = {
        {"index at the end", ftyp + mdat + moov, {"ftyp", "moov", "mdat"}},
        {"64-bit offsets, a box after the index",
         ftyp + mdat + Box("moov", Moov({video, sound64})) + Box("free", "pad"),
         {"ftyp", "moov", "mdat", "free"}},
        {"two media data boxes",
         ftyp + split + Box("moov", Moov({video, soundSplit})),
         {"ftyp", "moov", "mdat", "mdat"}},
        {"index sized as \"to the end of the file\"",
         ftyp + mdat + Be(0, 4) + "moov" + Moov({video, sound}),
         {"ftyp", "moov", "mdat"}},
        {"index already first", ftyp + Box("moov", Moov({video, sound})) + mdat, {}},
        {"no media data box", ftyp + moov, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const ReadAt read = [&c](uint64_t at, size_t n) {
            return at < c.file.size() ? c.file.substr(at, n) : std::string();
        };
        const Outcome<IndexFirstLayout> laidOut = LayOutIndexFirst(read, c.file.size());
        ASSERT_EQ(Why(laidOut), "");
        const IndexFirstLayout& layout = *laidOut;
        ASSERT_EQ(layout.needed, !c.order.empty());
        if (!layout.needed)
            continue;
        std::string out;
        for (const Mp4Piece& p : layout.pieces)
            out += p.index ? layout.index : c.file.substr(p.offset, p.size);
        ASSERT_EQ(out.size(), c.file.size());
        std::vector<std::string> order;
        EachBox(out, [&](const std::string& type, std::string_view) { order.push_back(type); });
        EXPECT_EQ(order, c.order);

        const std::string before(*ChildBox(c.file, "moov")), after(*ChildBox(out, "moov"));
        const Outcome<Mp4Movie> was = ReadMp4Movie(before), is = ReadMp4Movie(after);
        ASSERT_TRUE(was && is) << Why(is);
        const Mp4Track* tracks[][2] = {{&was->video.track, &is->video.track},
                                       {&was->audio->track, &is->audio->track}};
        for (const auto& [old, now] : tracks) {
            Mp4Samples a(*old), b(*now);
            Mp4Sample x, y;
            int n = 0;
            while (a.next(x)) {
                ASSERT_TRUE(b.next(y));
                EXPECT_EQ(out.substr(y.offset, y.size), c.file.substr(x.offset, x.size))
                    << "sample " << n++;
            }
            EXPECT_FALSE(b.next(y));
        }
    }
}

// What cannot be laid out anew says why and plans nothing: a damaged box, and a 32-bit chunk
// offset that the move would carry past 4 GiB (a file read here only where it has boxes).
TEST(MovieFileTest, IndexThatCannotMoveSaysWhy) {
    const std::string ftyp = Box("ftyp", "isom" + Be(0, 4));
    Track video;
    video.chunks = {24, 124};
    const std::string moov = Box("moov", Moov({video}));
    const std::string damaged = ftyp + Be(500, 4) + "mdat" + "short" + moov;
    const ReadAt readDamaged = [&](uint64_t at, size_t n) { return damaged.substr(at, n); };
    EXPECT_EQ(Why(LayOutIndexFirst(readDamaged, damaged.size())), "a box of the movie is damaged");

    const uint64_t mdatSize = (1ull << 32) - 64; // 16 bytes of header, then zeros
    Track far = video;
    far.chunks = {24, (1ull << 32) - 200};
    const std::string farMoov = Box("moov", Moov({far}));
    const std::string mdatHeader = Be(1, 4) + "mdat" + Be(mdatSize, 8);
    const uint64_t moovAt = 16 + mdatSize, size = moovAt + farMoov.size();
    const ReadAt readFar = [&](uint64_t at, size_t n) -> std::string {
        if (at < 16)
            return ftyp.substr(at, n);
        if (at == 16)
            return mdatHeader.substr(0, n);
        if (at >= moovAt)
            return farMoov.substr(at - moovAt, n);
        return std::string(n, '\0');
    };
    EXPECT_EQ(Why(LayOutIndexFirst(readFar, size)),
              "a chunk offset would no longer fit in 32 bits");
}

// The AAC decoder configuration as the MP4 reader and the FLV-to-MP4 layout read it: the rate
// heard (a high-efficiency stream's extension rate), 7.1 as eight channels, the frame length.
TEST(AacConfiguration, NamesWhatIsHeard) {
    const struct {
        std::string bytes;
        int coreRate, extensionRate, channels;
        uint32_t frameSamples;
        bool complete;
    } cases[] = {
        {"\x12\x10", 44100, 0, 2, 1024, true},                             // AAC-LC, stereo
        {"\x11\xBC", 48000, 0, 8, 960, true},                              // 7.1, 960-sample frames
        {std::string("\x2B\x92\x08\x00", 4), 22050, 44100, 2, 2048, true}, // HE-AAC, explicit
        {"\x12", 44100, 0, 0, 1024, false},                                // cut off
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.coreRate);
        const AacConfiguration a = ReadAacConfiguration(c.bytes);
        EXPECT_EQ(a.coreRate, c.coreRate);
        EXPECT_EQ(a.extensionRate, c.extensionRate);
        EXPECT_EQ(a.channels, c.channels);
        EXPECT_EQ(a.frameSamples, c.frameSamples);
        EXPECT_EQ(a.complete, c.complete);
    }
}

// The colours a sequence parameter set's description gives: the matrix it names, else the
// height after cropping decides, from 720 rows; the range goes with either.
TEST(VideoColours, NamedMatrixOrTheHeightDecides) {
    const struct {
        int matrix, height;
        bool fullRange;
        ColourMatrix expected;
    } cases[] = {
        {1, 360, false, ColourMatrix::Bt709}, {6, 1080, false, ColourMatrix::Bt601},
        {5, 1080, true, ColourMatrix::Bt601}, {2, 720, false, ColourMatrix::Bt709},
        {2, 719, true, ColourMatrix::Bt601},  {9, 2160, false, ColourMatrix::Bt601},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.matrix) + " at " + std::to_string(c.height));
        AvcFacts facts;
        facts.matrix = c.matrix;
        facts.height = c.height;
        facts.fullRange = c.fullRange;
        const VideoColours colours = ColoursOf(facts);
        EXPECT_EQ(colours.matrix, c.expected);
        EXPECT_EQ(colours.fullRange, c.fullRange);
    }
}

} // namespace
} // namespace veltrona::moviefile
