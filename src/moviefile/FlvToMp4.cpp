/*
 * Plans an MP4 that holds an FLV's H.264 pictures and AAC or MP3 sound without copying them. Plan
 * reads the packets through FlvReader, keeps the first decoder configurations and records each
 * non-empty picture and sound packet as a Sample in FLV order. It also decides whether the movie
 * can be carried, keeping the reason in m_carried, or whether it needs encoding. When a layout is
 * wanted, it builds both tracks' sample tables in one pass, works out the durations and edit
 * lists, and writes ftyp, moov and the mdat header into m_head. write() then sends m_head followed
 * by each sample's byte range from the FLV, in the same order the chunk offsets assume.
 */
#include "FlvToMp4.h"

#include "AacConfiguration.h"
#include "FlvReader.h"

#include <algorithm>
#include <limits>

namespace veltrona::moviefile {

namespace {

// The movie's own time scale and that of its pictures: the FLV's milliseconds.
constexpr uint32_t MovieScale = 1000;
// The most samples an MP4's tables count.
constexpr uint64_t MostSamples = std::numeric_limits<int32_t>::max();

// Appends the low `bytes` bytes of value, most significant first.
void Put(std::string& out, uint64_t value, int bytes) {
    for (int i = bytes - 1; i >= 0; --i)
        out += static_cast<char>((value >> (8 * i)) & 0xFF);
}

void Zeros(std::string& out, size_t n) {
    out.append(n, '\0');
}

// A box written into out: its size is filled in when it goes out of scope.
class Box {
public:
    // The size is written as four zero bytes until the destructor fills it in; a version of 0 or
    // more adds the full-box version byte and 24 bits of flags.
    Box(std::string& out, const char* type, int version = -1, uint32_t flags = 0)
        : m_out(out), m_at(out.size()) {
        Put(out, 0, 4);
        out += type;
        if (version >= 0) {
            Put(out, uint64_t(version), 1);
            Put(out, flags, 3);
        }
    }
    ~Box() {
        // The size covers the header and everything appended since, including child boxes that
        // closed earlier; nesting therefore follows scope, and boxes declared in one scope close
        // in reverse order.
        const uint64_t size = m_out.size() - m_at;
        for (int i = 0; i < 4; ++i)
            m_out[m_at + size_t(i)] = static_cast<char>((size >> (8 * (3 - i))) & 0xFF);
    }
    Box(const Box&) = delete;
    Box& operator=(const Box&) = delete;

private:
    std::string& m_out;
    size_t m_at;
};

void Matrix(std::string& out) {
    // The identity transform: 1.0 in 16.16 fixed point for a and d, 1.0 in 2.30 for w.
    for (const uint32_t v : {0x10000u, 0u, 0u, 0u, 0x10000u, 0u, 0u, 0u, 0x40000000u})
        Put(out, v, 4);
}

// A 32-bit or, where it does not fit, 64-bit time with the version that says which.
int TimeVersion(uint64_t value) {
    return value > std::numeric_limits<uint32_t>::max() ? 1 : 0;
}

// What the AAC configuration tells of the sound.
struct AacFacts {
    int sampleRate = 0;
    int channels = 2;
    uint32_t frameSamples = 1024;
};

bool ReadAacFacts(std::string_view config, AacFacts& f) {
    const AacConfiguration c = ReadAacConfiguration(config);
    // The extension rate is preferred when present, and the channel count falls back to 2 when the
    // configuration gives 0.
    f.sampleRate = c.extensionRate > 0 ? c.extensionRate : c.coreRate;
    f.channels = c.channels > 0 ? c.channels : 2;
    f.frameSamples = c.frameSamples;
    return c.complete && f.sampleRate > 0;
}

// The length of an MPEG-4 descriptor in its four-byte form.
void DescriptorHead(std::string& out, int tag, size_t length) {
    // Always four 7-bit groups, the first three with the continuation bit set, so each head is 5
    // bytes; a length of 37 gives 80 80 80 25.
    Put(out, uint64_t(tag), 1);
    for (int i = 3; i > 0; --i)
        Put(out, 0x80 | ((length >> (7 * i)) & 0x7F), 1);
    Put(out, length & 0x7F, 1);
}

// One track's tables, made from its samples in the FLV's order.
struct TrackTables {
    uint32_t timescale = MovieScale;
    // Entries without their counts: the counts are kept beside them and written in front when the
    // boxes are made.
    std::string stts, ctts, stss, stsc, stsz, chunkOffsets;
    uint32_t sttsCount = 0, cttsCount = 0, stssCount = 0, stscCount = 0, chunkCount = 0;
    uint32_t sampleCount = 0;
    bool anyComposition = false;
    bool allKey = true;
    uint64_t mediaTicks = 0; // the sum of the durations
    int64_t firstShown = 0;  // milliseconds of the FLV: when the track's first sample shows
    int64_t mediaStart = 0;  // ticks: where the shown part of the media starts
    int64_t end = 0;         // milliseconds of the FLV: when the track's last sample has shown
};

// Appends a run to a run-length table: (count, value), counting entries.
void Run(std::string& table, uint32_t& entries, uint32_t& lastCount, uint64_t& lastValue,
         uint64_t value) {
    // An equal value extends the last entry by rewriting its count in the table's last 8 bytes;
    // durations 40, 40, 40 become the single entry (3, 40).
    if (entries > 0 && lastValue == value) {
        ++lastCount;
        const size_t at = table.size() - 8;
        for (int i = 0; i < 4; ++i)
            table[at + size_t(i)] = static_cast<char>((lastCount >> (8 * (3 - i))) & 0xFF);
        return;
    }
    Put(table, 1, 4);
    Put(table, value, 4);
    ++entries;
    lastCount = 1;
    lastValue = value;
}

} // namespace

Outcome<FlvToMp4> FlvToMp4::Plan(const ReadAt& read, uint64_t fileSize) {
    FlvToMp4 plan;
    FlvReader reader(read, fileSize);
    std::string avcConfig, aacConfig;
    Mp3Frame mp3;
    bool mp3Seen = false;
    FlvPacket p;
    for (;;) {
        // A read failure ends the plan, and false means the packets are done.
        Outcome<bool> more = reader.next(p);
        if (!more)
            return std::move(more).takeFailure();
        if (!*more)
            break;
        switch (p.kind) {
        case FlvPacketKind::AvcConfiguration:
        case FlvPacketKind::AacConfiguration: {
            Outcome<std::string> config = reader.data(p);
            if (!config)
                return std::move(config).takeFailure();
            // Only the first configuration is kept; a later, different one records a failure
            // unless one is already recorded, and an identical repeat is ignored.
            std::string& kept = p.kind == FlvPacketKind::AvcConfiguration ? avcConfig : aacConfig;
            if (kept.empty())
                kept = std::move(*config);
            else if (kept != *config && plan.m_carried)
                plan.m_carried = Failure::Error(p.kind == FlvPacketKind::AvcConfiguration
                                                    ? "H.264 whose decoder configuration changes"
                                                    : "AAC sound whose configuration changes");
            continue;
        }
        case FlvPacketKind::Picture:
        case FlvPacketKind::Sound:
            break;
        default:
            continue;
        }
        // An empty packet holds nothing to play.
        if (p.size == 0)
            continue;
        const bool video = p.kind == FlvPacketKind::Picture;
        if (video && avcConfig.empty())
            return Failure::Error("the movie is damaged: its pictures come before the "
                                  "description of their encoding");
        // Only the first MP3 packet is read, for the rate, the channels and the samples per frame.
        if (!video && reader.soundFormat() == FlvSoundFormat::Mp3 && !mp3Seen) {
            if (!ReadMp3Frame(p.head, mp3))
                return Failure::Error("the movie is damaged: its MP3 sound does not start with "
                                      "a frame");
            mp3Seen = true;
        }
        if (plan.m_samples.size() >= MostSamples)
            return Failure::Error("the movie has too many frames for an MP4");
        plan.m_samples.push_back(
            {p.dataAt, p.size, int32_t(p.ms), p.showMs, video, !video || p.key});
    }

    const bool hasVideo = std::any_of(plan.m_samples.begin(), plan.m_samples.end(),
                                      [](const Sample& s) { return s.video; });
    const bool hasSound = std::any_of(plan.m_samples.begin(), plan.m_samples.end(),
                                      [](const Sample& s) { return !s.video; });
    // These checks run in order: no video tag at all, then a codec other than 7 (returned unlaid,
    // with its reason), then video tags that gave no picture.
    if (reader.videoCodec() == 0)
        return Failure::Error("the movie holds no picture");
    if (reader.videoCodec() != 7) {
        plan.m_carried = Failure::Error("video that MP4 players do not decode");
        return plan;
    }
    if (!hasVideo)
        return Failure::Error("the movie holds no picture");
    if (reader.soundFormat() == FlvSoundFormat::Other) {
        plan.m_carried = Failure::Error("sound other than AAC or MP3");
        return plan;
    }
    AvcFacts avc;
    if (!ReadAvcFacts(avcConfig, avc))
        return Failure::Error("the movie is damaged: the description of its H.264 encoding "
                              "cannot be read");
    // H.264 that players do not decode is still laid out, for the conversion to read.
    const bool layable = plan.m_carried.ok();
    if (std::string why = AvcNotPlayable(avc); !why.empty()) {
        plan.m_carried = Failure::Error(std::move(why));
        plan.m_needsEncoding = true;
    }
    AacFacts aac;
    const bool isAac = hasSound && reader.soundFormat() == FlvSoundFormat::Aac;
    if (isAac && (aacConfig.empty() || !ReadAacFacts(aacConfig, aac)))
        return Failure::Error("the movie is damaged: the description of its AAC sound is "
                              "missing or cannot be read");
    // Returns unlaid when the movie is not carried for any reason other than needing encoding.
    if (!plan.m_carried && !(layable && plan.m_needsEncoding))
        return plan;

    // The tables of both tracks, and each sample's place in the media data.
    TrackTables tables[2]; // pictures, sound
    // The sound track counts in samples at its sample rate, while the pictures keep milliseconds.
    tables[1].timescale = uint32_t(isAac ? aac.sampleRate : mp3.sampleRate);
    const uint32_t soundFrame = isAac ? aac.frameSamples : uint32_t(mp3.samples);
    // Pictures: decoding starts early enough that none shows before it is decoded.
    int32_t leastShow = 0;
    for (const Sample& s : plan.m_samples)
        if (s.video)
            leastShow = std::min(leastShow, s.showMs);
    // Shifts every composition offset up so that none is below 0; a least showMs of -40 gives a
    // lead of 40.
    const int64_t lead = -int64_t(leastShow);

    struct Walk {
        uint32_t sttsLast = 0, cttsLast = 0;
        uint64_t sttsValue = 0, cttsValue = 0;
        uint32_t stscLast = 0;
        uint64_t stscValue = 0;
        uint32_t inChunk = 0;
        bool started = false;
        int64_t firstMs = 0;
        int64_t ticks = 0;      // sound: the decoding time of the sample before, in ticks
        uint64_t lastDelta = 0; // pictures: the step before, given to the last one too
        int64_t leastShown = 0, lastShownEnd = 0;
    } walks[2];

    uint64_t dataAt = 0; // in the media data
    std::vector<uint64_t> chunkPlaces[2];
    int previousTrack = -1;
    // A chunk is a run of consecutive samples of one track; stsc gets a new entry only when the
    // samples per chunk change, and chunkCount is already the closing chunk's 1-based number.
    const auto closeChunk = [&](int track) {
        Walk& w = walks[track];
        TrackTables& t = tables[track];
        if (w.inChunk == 0)
            return;
        if (t.stscCount == 0 || w.stscValue != w.inChunk) {
            Put(t.stsc, t.chunkCount, 4); // the first chunk of the run, counted from 1
            Put(t.stsc, w.inChunk, 4);
            Put(t.stsc, 1, 4);
            ++t.stscCount;
            w.stscValue = w.inChunk;
        }
        w.inChunk = 0;
    };
    // Durations are only known with the next sample: each is written when the next comes.
    const auto stepTo = [&](int track, int64_t time) {
        Walk& w = walks[track];
        TrackTables& t = tables[track];
        const int64_t step = std::max<int64_t>(0, time - w.ticks);
        const auto delta = uint64_t(std::min<int64_t>(step, std::numeric_limits<uint32_t>::max()));
        Run(t.stts, t.sttsCount, w.sttsLast, w.sttsValue, delta);
        t.mediaTicks += delta;
        w.lastDelta = delta;
    };
    for (const Sample& s : plan.m_samples) {
        const int track = s.video ? 0 : 1;
        Walk& w = walks[track];
        TrackTables& t = tables[track];
        // Switching tracks ends the other track's chunk, so chunks follow the interleaving of the
        // FLV.
        if (track != previousTrack && previousTrack >= 0)
            closeChunk(previousTrack);
        if (w.inChunk == 0) {
            ++t.chunkCount;
            // A new chunk starts at the current place in the media data.
            chunkPlaces[track].push_back(dataAt);
        }
        ++w.inChunk;
        previousTrack = track;
        if (s.video) {
            // A decoding time that goes back is held at the one before: times in an MP4 only grow.
            const int64_t time = int64_t(s.ms) - (w.started ? w.firstMs : s.ms);
            if (w.started)
                stepTo(0, time);
            // ticks only grows, so a time that goes back gives steps of 0.
            w.ticks = std::max<int64_t>(w.ticks, time);
            const int64_t offset = int64_t(s.showMs) + lead;
            Run(t.ctts, t.cttsCount, w.cttsLast, w.cttsValue, uint64_t(offset));
            t.anyComposition = t.anyComposition || offset != 0;
            if (s.key) {
                // Sample numbers in stss count from 1.
                Put(t.stss, t.sampleCount + 1, 4);
                ++t.stssCount;
            } else {
                t.allKey = false;
            }
            // When this picture shows in FLV milliseconds, measured from its held decoding time.
            const int64_t shown = (w.started ? w.firstMs : s.ms) + w.ticks + s.showMs;
            w.leastShown = w.started ? std::min(w.leastShown, shown) : shown;
        } else {
            // Sound: frames follow one another; a time that the milliseconds place more than a
            // millisecond away from that is a gap, which the frame before lasts through.
            const auto rate = int64_t(t.timescale);
            // For example, at 44100 Hz with 1024-sample frames, a packet at 23 ms gives 1014
            // ticks, within 44 of the expected 1024, so 1024 is used; one at 100 ms gives 4410,
            // which is a gap.
            const int64_t fromMs =
                (int64_t(s.ms) - (w.started ? w.firstMs : s.ms)) * rate / int64_t(MovieScale);
            if (w.started) {
                const int64_t expected = w.ticks + int64_t(soundFrame);
                const int64_t time =
                    std::abs(fromMs - expected) <= rate / int64_t(MovieScale) ? expected : fromMs;
                stepTo(1, std::max(time, w.ticks));
                w.ticks = std::max(time, w.ticks);
            }
        }
        if (!w.started) {
            w.started = true;
            // The first sample of a track makes no step: its duration is written when the next one
            // comes.
            w.firstMs = s.ms;
        }
        Put(t.stsz, s.size, 4);
        ++t.sampleCount;
        // Samples are laid end to end, so dataAt is each sample's offset within the media data.
        dataAt += s.size;
    }
    if (previousTrack >= 0)
        closeChunk(previousTrack);
    plan.m_dataSize = dataAt;

    // The last samples' durations, the shown spans and where each track starts.
    for (int track = 0; track < 2; ++track) {
        TrackTables& t = tables[track];
        Walk& w = walks[track];
        if (t.sampleCount == 0)
            continue;
        // The last picture repeats the step before it, or takes 40 when that step is 0 or there is
        // none; the last sound lasts one frame.
        const uint64_t last = track == 0 ? (w.lastDelta > 0 ? w.lastDelta : 40) : soundFrame;
        Run(t.stts, t.sttsCount, w.sttsLast, w.sttsValue, last);
        t.mediaTicks += last;
        if (track == 0) {
            t.firstShown = w.leastShown;
            // The least composition time in media ticks, lead included, where the edit starts
            // playing.
            t.mediaStart = w.leastShown - w.firstMs + lead;
            // Pictures show one after another from the first shown on, each for its duration.
            t.end = w.leastShown + int64_t(t.mediaTicks);
        } else {
            t.firstShown = w.firstMs;
            t.mediaStart = 0;
            t.end =
                w.firstMs + int64_t((t.mediaTicks * MovieScale + t.timescale / 2) / t.timescale);
        }
    }
    // The movie spans from the earliest first-shown time to the latest end over both tracks.
    int64_t start = tables[0].firstShown, end = tables[0].end;
    if (tables[1].sampleCount > 0) {
        start = std::min(start, tables[1].firstShown);
        end = std::max(end, tables[1].end);
    }
    const auto movieDuration = uint64_t(end - start);

    // The MP4: the file type, the index, then the media data's header; the chunk offsets depend
    // on the index's size, which does not depend on their values, so it is made once to measure.
    const auto make = [&](uint64_t dataStart, bool wide) {
        std::string out;
        {
            Box ftyp(out, "ftyp");
            out += "isom";
            Put(out, 0x200, 4);
            out += "isomiso2avc1mp41";
        }
        {
            Box moov(out, "moov");
            {
                Box mvhd(out, "mvhd", TimeVersion(movieDuration));
                // Zero creation and modification times, in the width the version sets.
                const int wideTimes = TimeVersion(movieDuration) ? 8 : 4;
                Zeros(out, size_t(2 * wideTimes));
                Put(out, MovieScale, 4);
                Put(out, movieDuration, wideTimes);
                // Rate 1.0 and volume 1.0, then reserved bytes, the matrix, pre-defined zeros, and
                // the next track id: track ids are the index plus 1.
                Put(out, 0x00010000, 4);
                Put(out, 0x0100, 2);
                Zeros(out, 10);
                Matrix(out);
                Zeros(out, 24);
                Put(out, tables[1].sampleCount > 0 ? 3 : 2, 4);
            }
            for (int track = 0; track < 2; ++track) {
                const TrackTables& t = tables[track];
                if (t.sampleCount == 0)
                    continue;
                const bool video = track == 0;
                const auto shown = uint64_t(t.end - t.firstShown);
                // The wait, in milliseconds, from the movie's start to this track's first shown
                // time.
                const auto empty = uint64_t(t.firstShown - start);
                Box trak(out, "trak");
                {
                    // Flags 3 mark the track as enabled and in the movie.
                    Box tkhd(out, "tkhd", TimeVersion(empty + shown), 3);
                    const int wideTimes = TimeVersion(empty + shown) ? 8 : 4;
                    Zeros(out, size_t(2 * wideTimes));
                    Put(out, uint64_t(track + 1), 4);
                    Zeros(out, 4);
                    Put(out, empty + shown, wideTimes);
                    Zeros(out, 8);
                    Put(out, 0, 2);                  // layer
                    Put(out, 0, 2);                  // alternate group
                    Put(out, video ? 0 : 0x0100, 2); // volume
                    Zeros(out, 2);
                    Matrix(out);
                    // Width and height in 16.16 fixed point.
                    Put(out, video ? uint64_t(avc.width) << 16 : 0, 4);
                    Put(out, video ? uint64_t(avc.height) << 16 : 0, 4);
                }
                {
                    Box edts(out, "edts");
                    const bool wideEdit =
                        TimeVersion(empty + shown) || uint64_t(t.mediaStart) > 0x7FFFFFFF;
                    Box elst(out, "elst", wideEdit ? 1 : 0);
                    const int w = wideEdit ? 8 : 4;
                    // A track that starts late gets a leading empty edit (media time -1); then the
                    // shown span plays from mediaStart at rate 1.0.
                    Put(out, empty > 0 ? 2 : 1, 4);
                    if (empty > 0) {
                        Put(out, empty, w);
                        Put(out, uint64_t(-1), w);
                        Put(out, 0x00010000, 4);
                    }
                    Put(out, shown, w);
                    Put(out, uint64_t(t.mediaStart), w);
                    Put(out, 0x00010000, 4);
                }
                Box mdia(out, "mdia");
                {
                    Box mdhd(out, "mdhd", TimeVersion(t.mediaTicks));
                    const int wideTimes = TimeVersion(t.mediaTicks) ? 8 : 4;
                    Zeros(out, size_t(2 * wideTimes));
                    Put(out, t.timescale, 4);
                    Put(out, t.mediaTicks, wideTimes);
                    Put(out, 0x55C4, 2); // language: undetermined
                    Zeros(out, 2);
                }
                {
                    Box hdlr(out, "hdlr", 0);
                    Zeros(out, 4);
                    out += video ? "vide" : "soun";
                    Zeros(out, 12);
                    out += video ? "VideoHandler" : "SoundHandler";
                    out += '\0';
                }
                Box minf(out, "minf");
                if (video) {
                    // vmhd takes flags 1.
                    Box vmhd(out, "vmhd", 0, 1);
                    Zeros(out, 8);
                } else {
                    Box smhd(out, "smhd", 0);
                    Zeros(out, 4);
                }
                {
                    Box dinf(out, "dinf");
                    // The single url entry has flag 1: the media is in this file. url closes
                    // before dref and dref before dinf.
                    Box dref(out, "dref", 0);
                    Put(out, 1, 4);
                    Box url(out, "url ", 0, 1);
                }
                Box stbl(out, "stbl");
                {
                    Box stsd(out, "stsd", 0);
                    Put(out, 1, 4);
                    if (video) {
                        Box avc1(out, "avc1");
                        Zeros(out, 6);
                        Put(out, 1, 2); // data reference
                        Zeros(out, 16);
                        Put(out, uint64_t(avc.width), 2);
                        Put(out, uint64_t(avc.height), 2);
                        // Resolution of 72 dpi in 16.16, then depth 24 and pre-defined -1 after
                        // the name.
                        Put(out, 0x00480000, 4);
                        Put(out, 0x00480000, 4);
                        Zeros(out, 4);
                        Put(out, 1, 2); // frames per sample
                        Zeros(out, 32); // compressor name
                        Put(out, 0x0018, 2);
                        Put(out, 0xFFFF, 2);
                        Box avcC(out, "avcC");
                        out += avcConfig;
                    } else {
                        Box mp4a(out, "mp4a");
                        Zeros(out, 6);
                        Put(out, 1, 2);
                        Zeros(out, 8);
                        Put(out, uint64_t(isAac ? aac.channels : mp3.channels), 2);
                        Put(out, 16, 2);
                        Zeros(out, 4);
                        // The rate in 16.16; rates of 65536 or more do not fit and are written as
                        // 0.
                        Put(out, t.timescale < 0x10000 ? uint64_t(t.timescale) << 16 : 0, 4);
                        Box esds(out, "esds", 0);
                        const size_t specific = isAac ? 5 + aacConfig.size() : 0;
                        // After the 2-byte id and the flags byte: the decoder configuration head
                        // (5) and its 13 bytes, the specific information (5-byte head plus the
                        // configuration), and the SL head (5) with its 1 byte.
                        DescriptorHead(out, 3, 3 + 5 + 13 + specific + 5 + 1);
                        Put(out, uint64_t(track + 1), 2);
                        Put(out, 0, 1);
                        DescriptorHead(out, 4, 13 + specific);
                        // Object types 0x40 (AAC), 0x6B (MPEG-1 audio) and 0x69 (MPEG-2 audio).
                        Put(out, isAac ? 0x40 : mp3.mpeg1 ? 0x6B : 0x69, 1);
                        Put(out, 0x15, 1); // a sound stream
                        // Buffer size, most bitrate and mean bitrate, all zero.
                        Zeros(out, 3 + 4 + 4);
                        if (isAac) {
                            DescriptorHead(out, 5, aacConfig.size());
                            out += aacConfig;
                        }
                        DescriptorHead(out, 6, 1);
                        Put(out, 2, 1);
                    }
                }
                {
                    Box stts(out, "stts", 0);
                    Put(out, t.sttsCount, 4);
                    out += t.stts;
                }
                // ctts is left out when every offset is 0, and stss when every picture is key.
                if (video && t.anyComposition) {
                    Box ctts(out, "ctts", 0);
                    Put(out, t.cttsCount, 4);
                    out += t.ctts;
                }
                if (video && !t.allKey) {
                    Box stss(out, "stss", 0);
                    Put(out, t.stssCount, 4);
                    out += t.stss;
                }
                {
                    Box stsc(out, "stsc", 0);
                    Put(out, t.stscCount, 4);
                    out += t.stsc;
                }
                {
                    Box stsz(out, "stsz", 0);
                    // A sample size of 0 means each sample's size is listed.
                    Put(out, 0, 4);
                    Put(out, t.sampleCount, 4);
                    out += t.stsz;
                }
                Box offsets(out, wide ? "co64" : "stco", 0);
                Put(out, t.chunkCount, 4);
                for (const uint64_t place : chunkPlaces[track])
                    Put(out, dataStart + place, wide ? 8 : 4);
            }
        }
        // The media data's header: 64 bits of size where 32 do not hold it.
        const uint64_t mdatSize = 8 + plan.m_dataSize;
        // A size field of 1 means a 64-bit size follows, which counts the 8 extra header bytes.
        if (mdatSize > std::numeric_limits<uint32_t>::max()) {
            Put(out, 1, 4);
            out += "mdat";
            Put(out, mdatSize + 8, 8);
        } else {
            Put(out, mdatSize, 4);
            out += "mdat";
        }
        return out;
    };
    // The offsets' values never change the head's size, so the first measure decides the offset
    // width, the second gives the real start of the media data, and the third writes the offsets
    // from it.
    const uint64_t measured = make(0, false).size();
    const bool wide = measured + plan.m_dataSize > std::numeric_limits<uint32_t>::max();
    const uint64_t headSize = make(0, wide).size();
    plan.m_head = make(headSize, wide);
    plan.m_laidOut = true;
    return plan;
}

// Sends the head, then each sample's bytes in plan order, stopping at the first part the receiver
// refuses.
bool FlvToMp4::write(FileReceiver& receiver) const {
    if (!receiver.bytes(m_head))
        return false;
    for (const Sample& s : m_samples)
        if (!receiver.range(s.at, s.size))
            return false;
    return true;
}

} // namespace veltrona::moviefile
