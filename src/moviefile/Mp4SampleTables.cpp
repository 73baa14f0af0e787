/*
 * Reads the bytes of a "moov" box into one H.264 track and at most one AAC or MP3 track, checking
 * each sample table against the others and against the sample count before anything is walked.
 * ReadMp4Movie sorts the trak boxes by handler through BoxesOf; ReadVideo and ReadAudio check the
 * sample entry, then ReadTrack reads the time scale, the data reference, the edit and the tables.
 * Every failure goes through one Reader, which keeps only the first reason. The tables stay views
 * into the moov bytes, so those bytes must outlive the movie and every Mp4Samples. Mp4Samples
 * walks stts, ctts, stsc, the chunk offsets and stss in step, one cursor each, without building a
 * list of samples.
 */
#include "Mp4SampleTables.h"

#include "AacConfiguration.h"
#include "IsoBoxes.h"

#include <algorithm>
#include <iterator>
#include <vector>

namespace veltrona::moviefile {

namespace {

uint64_t At(std::string_view b, size_t at, size_t n) {
    return BigEndian(b, at, n);
}

// A full box's entry table: the count after the version and flags, and the entries after it,
// checked to be all there.
bool Entries(std::string_view payload, size_t entrySize, std::string_view& entries,
             uint32_t& count) {
    // Eight bytes come before the entries: four of version and flags, then the count.
    if (payload.size() < 8)
        return false;
    count = static_cast<uint32_t>(At(payload, 4, 4));
    // Dividing instead of multiplying count by entrySize cannot overflow: a 32-byte payload holds
    // (32 - 8) / 8 = 3 entries of 8 bytes, so a count of 4 fails.
    if ((payload.size() - 8) / entrySize < count)
        return false;
    // The view holds exactly count entries; any bytes after them are ignored.
    entries = payload.substr(8, size_t(count) * entrySize);
    return true;
}

// Keeps the first reason only, so the message names the earliest problem found; fail returns false
// so that a caller can write "return r.fail(...)".
struct Reader {
    std::string unsupported;
    bool fail(std::string why) {
        if (unsupported.empty())
            unsupported = std::move(why);
        return false;
    }
};

// The payload of the sample entry of a track whose sample table's stsd has exactly one, and its
// type.
bool SampleEntry(std::string_view stbl, std::string& type, std::string_view& entry, Reader& r) {
    // A missing stsd gives an empty view and fails the size check like any count other than 1.
    const std::string_view stsd = ChildBox(stbl, "stsd").value_or(std::string_view());
    if (stsd.size() < 8 || At(stsd, 4, 4) != 1)
        return r.fail("a track with several sample descriptions");
    bool found = false;
    // Only the first box is taken; found stays false when no box can be read after the count.
    EachBox(stsd.substr(8), [&](const std::string& t, std::string_view payload) {
        if (!found) {
            type = t;
            entry = payload;
            found = true;
        }
    });
    return found || r.fail("a track without a sample description");
}

// The length of an MPEG-4 descriptor: up to four bytes of seven bits each.
bool DescriptorLength(std::string_view b, size_t& at, size_t& length) {
    // Seven bits a byte, high bit set while more follow: 0x81 0x10 gives (1 << 7) | 0x10 = 144.
    // More than four bytes, or bytes running out, fail.
    length = 0;
    for (int i = 0; i < 4; ++i) {
        if (at >= b.size())
            return false;
        const auto c = static_cast<unsigned char>(b[at++]);
        length = (length << 7) | (c & 0x7F);
        if (!(c & 0x80))
            return length <= b.size() - at;
    }
    return false;
}

// The sample rate heard and the channels an AAC configuration names: the sample entry's own may
// say otherwise (a mono movie marked stereo, a high-efficiency one marked with its core's rate).
// Left as they are where the configuration does not say.
void TakeAacFacts(std::string_view config, Mp4Audio& audio) {
    const AacConfiguration c = ReadAacConfiguration(config);
    // With an incomplete configuration the sample entry's rate and channels stand.
    if (!c.complete)
        return;
    // High-efficiency AAC is heard at its extension's rate, twice the core's.
    if (const int rate = c.extensionRate > 0 ? c.extensionRate : c.coreRate; rate > 0)
        audio.sampleRate = rate;
    if (c.channels > 0)
        audio.channels = c.channels;
}

// The sound codec and AAC configuration named by an esds box.
bool ReadEsds(std::string_view esds, Mp4Audio& audio, Reader& r) {
    // Skips the full box's version and flags; the first descriptor must carry tag 3.
    size_t at = 4, length = 0;
    if (esds.size() < 5 || esds[at++] != 0x03 || !DescriptorLength(esds, at, length) || length < 3)
        return r.fail("sound without a readable decoder description");
    // The descriptor opens with two bytes of ID and a flags byte, which "length < 3" guards; each
    // flag bit below adds optional fields to skip.
    const auto flags = static_cast<unsigned char>(esds[at + 2]);
    at += 3;
    if (flags & 0x80)
        at += 2;
    // The bound check guards reading the URL's length byte; an at pushed past the end by these
    // skips is caught by the check that follows.
    if (flags & 0x40 && at < esds.size())
        at += 1 + static_cast<unsigned char>(esds[at]);
    if (flags & 0x20)
        at += 2;
    // Tag 4 must follow, with its 13 fixed bytes: the object type, one byte, three bytes of buffer
    // size and two four-byte bit rates.
    if (at >= esds.size() || esds[at++] != 0x04 || !DescriptorLength(esds, at, length) ||
        length < 13)
        return r.fail("sound without a readable decoder description");
    const auto objectType = static_cast<unsigned char>(esds[at]);
    // end bounds the following sub-descriptor to this descriptor; at now points past the fixed
    // bytes.
    const size_t end = at + length;
    at += 13;
    // The object types mapped to MP3 need no configuration and return here.
    if (objectType == 0x6B || objectType == 0x69) {
        audio.codec = Mp4AudioCodec::Mp3;
        return true;
    }
    if (objectType != 0x40 && objectType != 0x66 && objectType != 0x67 && objectType != 0x68)
        return r.fail("sound of MPEG-4 object type " + std::to_string(objectType));
    audio.codec = Mp4AudioCodec::Aac;
    // Tag 5 must lie wholly inside the descriptor and hold at least 2 bytes.
    if (at >= end || esds[at++] != 0x05 || !DescriptorLength(esds, at, length) || length < 2 ||
        at + length > end)
        return r.fail("AAC sound without its configuration");
    audio.aacConfig = std::string(esds.substr(at, length));
    // The copied configuration may override the rate and channels the sample entry gave.
    TakeAacFacts(audio.aacConfig, audio);
    return true;
}

// The edit list of a track as one shift of its times: an optional empty lead, then the media
// from some time on at normal speed. Anything else is not taken.
bool ReadEdits(std::optional<std::string_view> edts, uint32_t movieScale, Mp4Track& track,
               Reader& r) {
    // No edts or no elst leaves editShift, showFrom and showTicks at 0.
    if (!edts)
        return true;
    const std::optional<std::string_view> elst = ChildBox(*edts, "elst");
    if (!elst)
        return true;
    if (elst->empty())
        return r.fail("an unreadable edit list");
    // Version 1 entries take 20 bytes (8 of duration, 8 of media time, 4 of rate), version 0
    // entries 12.
    const bool wide = (*elst)[0] == 1;
    const size_t entrySize = wide ? 20 : 12;
    std::string_view entries;
    uint32_t count = 0;
    if (!Entries(*elst, entrySize, entries, count))
        return r.fail("an unreadable edit list");
    int64_t lead = 0;
    bool media = false;
    // Movie ticks in track ticks; a time beyond what any movie lasts is held at Mp4MostTicks,
    // which the FLV layout refuses.
    const auto trackTicks = [&](uint64_t duration) {
        const uint64_t most = uint64_t(Mp4MostTicks);
        const uint64_t whole = duration / movieScale, part = duration % movieScale;
        // whole above most / timescale means whole * timescale would pass most.
        return whole > most / track.timescale
                   ? most
                   : std::min(most, whole * track.timescale + part * track.timescale / movieScale);
    };
    for (uint32_t i = 0; i < count; ++i) {
        const size_t at = size_t(i) * entrySize;
        const uint64_t duration = At(entries, at, wide ? 8 : 4);
        // Version 0 media times are signed 32 bits, so 0xFFFFFFFF reads as -1, the empty-edit
        // mark.
        const int64_t start = wide ? int64_t(At(entries, at + 8, 8))
                                   : int64_t(int32_t(uint32_t(At(entries, at + 4, 4))));
        // The rate is 16.16 fixed point; only 0x10000, normal speed, is taken.
        const uint64_t rate = At(entries, at + (wide ? 16 : 8), 4);
        // Empty edits before the media edit add up to the lead. With no movie scale an empty edit
        // falls through and fails below, since its start is negative.
        if (start == -1 && !media && movieScale > 0) {
            lead = int64_t(std::min(uint64_t(lead) + trackTicks(duration), uint64_t(Mp4MostTicks)));
            continue;
        }
        // A second media edit, another negative start or another speed is refused.
        if (media || start < 0 || rate != 0x10000)
            return r.fail("an edit list that cuts or repeats the movie");
        media = true;
        // Lead 0 and start 1024 give a shift of -1024, so the sample at 1024 comes at 0; lead 500
        // and start 0 move every time 500 later.
        track.editShift = lead - start;
        track.showFrom = lead;
        // A zero duration, or no movie scale, leaves showTicks 0: shown to the end.
        track.showTicks = movieScale > 0 ? trackTicks(duration) : 0;
    }
    // Only empty edits: the whole media plays after the lead.
    if (!media)
        track.editShift = track.showFrom = lead;
    return true;
}

// The sample tables of a track's stbl, checked to agree with each other.
bool ReadTables(std::string_view stbl, Mp4Track& t, Reader& r) {
    uint32_t count = 0;
    if (const auto stsz = ChildBox(stbl, "stsz")) {
        if (stsz->size() < 12)
            return r.fail("an unreadable sample size table");
        // A nonzero constant size leaves sizes empty, which sizeOf reads as every sample having
        // that size.
        t.constantSize = static_cast<uint32_t>(At(*stsz, 4, 4));
        t.sampleCount = static_cast<uint32_t>(At(*stsz, 8, 4));
        if (t.constantSize == 0) {
            if ((stsz->size() - 12) / 4 < t.sampleCount)
                return r.fail("an unreadable sample size table");
            t.sizes = stsz->substr(12, size_t(t.sampleCount) * 4);
        }
    } else if (const auto stz2 = ChildBox(stbl, "stz2")) {
        if (stz2->size() < 12)
            return r.fail("an unreadable sample size table");
        // The field size is the last of the four bytes after the count's flags, hence byte 7.
        t.sizeBits = static_cast<unsigned char>((*stz2)[7]);
        t.sampleCount = static_cast<uint32_t>(At(*stz2, 8, 4));
        // Counted in bits: 10 bytes at 4 bits a size hold 20 sizes.
        if ((t.sizeBits != 4 && t.sizeBits != 8 && t.sizeBits != 16) ||
            (stz2->size() - 12) * 8 / size_t(t.sizeBits) < t.sampleCount)
            return r.fail("an unreadable sample size table");
        // The whole rest is kept; sizeOf reads only the first sampleCount.
        t.sizes = stz2->substr(12);
    } else {
        return r.fail("a track without sample sizes");
    }
    if (t.sampleCount == 0)
        return r.fail("a track without samples");

    const auto stts = ChildBox(stbl, "stts");
    if (!stts || !Entries(*stts, 8, t.stts, count))
        return r.fail("an unreadable decode time table");
    uint64_t samples = 0;
    // Each entry's sample count and duration are 32 bits, so their product fits 64; the running
    // sum is held at UINT64_MAX rather than wrapping.
    for (uint32_t i = 0; i < count; ++i) {
        samples += At(t.stts, size_t(i) * 8, 4);
        const uint64_t ticks = At(t.stts, size_t(i) * 8, 4) * At(t.stts, size_t(i) * 8 + 4, 4);
        t.ticks = t.ticks > UINT64_MAX - ticks ? UINT64_MAX : t.ticks + ticks;
    }
    if (samples != t.sampleCount)
        return r.fail("decode times that do not match the samples");

    if (const auto ctts = ChildBox(stbl, "ctts")) {
        if (!Entries(*ctts, 8, t.ctts, count))
            return r.fail("an unreadable composition time table");
        samples = 0;
        // least starts at 0, so decodeLead is never negative; entries of count 0 are ignored.
        // Offsets -2 and 4 give a decodeLead of 2.
        int64_t least = 0;
        for (uint32_t i = 0; i < count; ++i) {
            const uint64_t n = At(t.ctts, size_t(i) * 8, 4);
            samples += n;
            if (n > 0)
                least =
                    std::min<int64_t>(least, int32_t(uint32_t(At(t.ctts, size_t(i) * 8 + 4, 4))));
        }
        t.decodeLead = -least;
        if (samples != t.sampleCount)
            return r.fail("composition times that do not match the samples");
    }

    // stco is taken when both exist; offsets64 makes Mp4Samples read 8-byte offsets.
    if (const auto stco = ChildBox(stbl, "stco")) {
        if (!Entries(*stco, 4, t.chunkOffsets, t.chunkCount))
            return r.fail("an unreadable chunk table");
    } else if (const auto co64 = ChildBox(stbl, "co64")) {
        t.offsets64 = true;
        if (!Entries(*co64, 8, t.chunkOffsets, t.chunkCount))
            return r.fail("an unreadable chunk table");
    } else {
        return r.fail("a track without chunk offsets");
    }

    const auto stsc = ChildBox(stbl, "stsc");
    if (!stsc || !Entries(*stsc, 12, t.stsc, count) || count == 0)
        return r.fail("an unreadable sample-to-chunk table");
    samples = 0;
    // Each entry covers its first chunk up to the next entry's, the last up to chunkCount. Entries
    // (1, 10) and (3, 5) over 4 chunks hold 2 * 10 + 2 * 5 = 30 samples.
    for (uint32_t i = 0; i < count; ++i) {
        const uint64_t first = At(t.stsc, size_t(i) * 12, 4);
        const uint64_t next =
            i + 1 < count ? At(t.stsc, size_t(i + 1) * 12, 4) : uint64_t(t.chunkCount) + 1;
        const uint64_t perChunk = At(t.stsc, size_t(i) * 12 + 4, 4);
        if ((i == 0 && first != 1) || next <= first || next > uint64_t(t.chunkCount) + 1 ||
            perChunk == 0 || At(t.stsc, size_t(i) * 12 + 8, 4) != 1)
            return r.fail("a sample-to-chunk table that does not match the chunks");
        samples += (next - first) * perChunk;
    }
    // Fewer places than samples fail; this keeps Mp4Samples from reading a chunk offset past the
    // table. Spare room is allowed, since the walk stops at sampleCount.
    if (samples < t.sampleCount)
        return r.fail("a sample-to-chunk table that does not match the samples");

    // Without stss syncSamples stays empty and every sample is key; an stss with no entries makes
    // none key.
    if (const auto stss = ChildBox(stbl, "stss")) {
        std::string_view entries;
        if (!Entries(*stss, 4, entries, count))
            return r.fail("an unreadable key frame table");
        t.syncSamples = entries;
    }
    return true;
}

// Missing boxes are empty views; edts stays optional so that ReadEdits can tell it is absent.
struct TrackBoxes {
    std::string handler;
    std::string_view tkhd, mdhd, stbl, dinf;
    std::optional<std::string_view> edts;
};

TrackBoxes BoxesOf(std::string_view trak) {
    TrackBoxes b;
    b.tkhd = ChildBox(trak, "tkhd").value_or(std::string_view());
    b.edts = ChildBox(trak, "edts");
    const std::string_view mdia = ChildBox(trak, "mdia").value_or(std::string_view());
    // The handler type follows the version, flags and four bytes of pre_defined.
    if (const auto hdlr = ChildBox(mdia, "hdlr"); hdlr && hdlr->size() >= 12)
        b.handler = std::string(hdlr->substr(8, 4));
    b.mdhd = ChildBox(mdia, "mdhd").value_or(std::string_view());
    const std::string_view minf = ChildBox(mdia, "minf").value_or(std::string_view());
    b.dinf = ChildBox(minf, "dinf").value_or(std::string_view());
    b.stbl = ChildBox(minf, "stbl").value_or(std::string_view());
    return b;
}

// The parts common to every track: the time scale, the data in this file, the edit, the tables.
bool ReadTrack(const TrackBoxes& b, uint32_t movieScale, Mp4Track& t, Reader& r) {
    if (b.mdhd.empty())
        return r.fail("a track without a time scale");
    // Version 1 of mdhd carries 64-bit times, which moves the time scale from 12 to 20.
    const size_t scaleAt = b.mdhd[0] == 1 ? 20 : 12;
    if (b.mdhd.size() < scaleAt + 4 || (t.timescale = uint32_t(At(b.mdhd, scaleAt, 4))) == 0)
        return r.fail("a track without a time scale");
    // The samples must be in this file: one data reference, flagged "self-contained".
    if (const auto dref = ChildBox(b.dinf, "dref")) {
        // Exactly one entry, with flag bit 1 set; a track without dref is accepted.
        bool here = dref->size() >= 8 && At(*dref, 4, 4) == 1;
        if (here)
            EachBox(dref->substr(8), [&](const std::string& type, std::string_view payload) {
                here = (type == "url " || type == "alis") && payload.size() >= 4 &&
                       (At(payload, 0, 4) & 1);
            });
        if (!here)
            return r.fail("a track whose samples are in another file");
    }
    // The time scale must be set before ReadEdits, which scales by it; a zero one was refused
    // above.
    return ReadEdits(b.edts, movieScale, t, r) && ReadTables(b.stbl, t, r);
}

bool ReadVideo(const TrackBoxes& b, uint32_t movieScale, Mp4Video& video, Reader& r) {
    std::string type;
    std::string_view entry;
    if (!SampleEntry(b.stbl, type, entry, r))
        return false;
    if (type != "avc1" && type != "avc3")
        return r.fail("video of type " + type);
    // A visual sample entry's fixed fields take 78 bytes, the width at 24 and the height at 26.
    constexpr size_t ChildrenAt = 78;
    if (entry.size() < ChildrenAt)
        return r.fail("an unreadable video description");
    video.width = int(At(entry, 24, 2));
    video.height = int(At(entry, 26, 2));
    const auto avcC = ChildBox(entry.substr(ChildrenAt), "avcC");
    if (!avcC || avcC->size() < 7)
        return r.fail("H.264 video without its configuration");
    video.avcConfig = std::string(*avcC);
    // The track's own size when the sample entry does not say.
    if (video.width == 0 || video.height == 0) {
        const TrackPictureSize size = ReadTrackPictureSize(b.tkhd);
        video.width = size.width;
        video.height = size.height;
    }
    return ReadTrack(b, movieScale, video.track, r);
}

bool ReadAudio(const TrackBoxes& b, uint32_t movieScale, Mp4Audio& audio, Reader& r) {
    std::string type;
    std::string_view entry;
    if (!SampleEntry(b.stbl, type, entry, r))
        return false;
    if (type != "mp4a" && type != ".mp3")
        return r.fail("sound of type " + type);
    if (entry.size() < 28)
        return r.fail("an unreadable sound description");
    // The version follows six reserved bytes and the data reference index; the rate is 16.16 fixed
    // point, so 0xAC440000 >> 16 gives 44100.
    const uint64_t version = At(entry, 8, 2);
    if (version > 1)
        return r.fail("a sound description of version " + std::to_string(version));
    audio.channels = int(At(entry, 16, 2));
    audio.sampleRate = int(At(entry, 24, 4) >> 16);
    // Version 1 adds 16 bytes of fields before the boxes.
    const size_t childrenAt = version == 1 ? 44 : 28;
    if (type == ".mp3") {
        audio.codec = Mp4AudioCodec::Mp3;
    } else {
        const auto esds =
            entry.size() >= childrenAt ? ChildBox(entry.substr(childrenAt), "esds") : std::nullopt;
        if (!esds)
            return r.fail("sound without a decoder description");
        if (!ReadEsds(*esds, audio, r))
            return false;
    }
    return ReadTrack(b, movieScale, audio.track, r);
}

} // namespace

Outcome<Mp4Movie> ReadMp4Movie(std::string_view moov) {
    Reader r;
    // An mvex box marks a fragmented movie, whose samples these tables do not hold.
    if (ChildBox(moov, "mvex"))
        return Failure::Error("a fragmented movie");
    uint32_t movieScale = 0;
    // A missing or short mvhd leaves movieScale 0: ReadEdits then takes no leads and shows each
    // edit to the end.
    if (const auto mvhd = ChildBox(moov, "mvhd"); mvhd && !mvhd->empty()) {
        const size_t at = (*mvhd)[0] == 1 ? 20 : 12;
        if (mvhd->size() >= at + 4)
            movieScale = uint32_t(At(*mvhd, at, 4));
    }
    std::vector<TrackBoxes> videos, sounds;
    EachBox(moov, [&](const std::string& type, std::string_view trak) {
        // Tracks of other handlers are left out of both lists.
        if (type != "trak")
            return;
        TrackBoxes b = BoxesOf(trak);
        if (b.handler == "vide")
            videos.push_back(b);
        else if (b.handler == "soun")
            sounds.push_back(b);
    });
    if (videos.size() != 1)
        return Failure::Error(videos.empty() ? "no video track" : "several video tracks");
    if (sounds.size() > 1)
        return Failure::Error("several sound tracks");
    Mp4Movie movie;
    if (!ReadVideo(videos.front(), movieScale, movie.video, r))
        return Failure::Error(r.unsupported);
    if (!sounds.empty()) {
        // The audio is made in place before reading, so ReadAudio fills it directly.
        movie.audio.emplace();
        if (!ReadAudio(sounds.front(), movieScale, *movie.audio, r))
            return Failure::Error(r.unsupported);
    }
    return movie;
}

std::vector<Mp4TrackKind> ReadMp4TrackKinds(std::string_view moov) {
    std::vector<Mp4TrackKind> kinds;
    // Nothing is refused here: missing boxes leave the kind's defaults.
    EachBox(moov, [&](const std::string& type, std::string_view trak) {
        if (type != "trak")
            return;
        const TrackBoxes b = BoxesOf(trak);
        Mp4TrackKind kind;
        kind.handler = b.handler;
        const TrackPictureSize size = ReadTrackPictureSize(b.tkhd);
        kind.width = size.width;
        kind.height = size.height;
        kind.rotation = ReadTrackRotation(b.tkhd);
        const std::string_view stsd = ChildBox(b.stbl, "stsd").value_or(std::string_view());
        if (stsd.size() >= 8)
            EachBox(stsd.substr(8), [&](const std::string& entry, std::string_view payload) {
                // Only the first sample entry is described.
                if (!kind.sampleEntry.empty())
                    return;
                kind.sampleEntry = entry;
                // A visual sample entry's own fields (78 bytes) come before its boxes.
                constexpr size_t BoxesAt = 78;
                if ((entry == "avc1" || entry == "avc3") && payload.size() > BoxesAt)
                    if (const std::optional<std::string_view> avcC =
                            ChildBox(payload.substr(BoxesAt), "avcC");
                        avcC && avcC->size() >= 2) {
                        // Byte 1 of the avcC, after its version byte, is read as the profile.
                        kind.h264Profile = static_cast<unsigned char>((*avcC)[1]);
                        kind.avcConfig = std::string(*avcC);
                    }
            });
        kinds.push_back(std::move(kind));
    });
    return kinds;
}

Mp4Samples::Mp4Samples(const Mp4Track& track) : m_track(track) {}

// index is below sampleCount, which ReadTables checked the sizes can hold. With 4 bits two sizes
// share a byte, high half first: 0x3A gives 3, then 10.
uint32_t Mp4Samples::sizeOf(uint32_t index) const {
    const Mp4Track& t = m_track;
    if (t.sizes.empty())
        return t.constantSize;
    switch (t.sizeBits) {
    case 4: {
        const auto byte = static_cast<unsigned char>(t.sizes[index / 2]);
        return index % 2 ? byte & 0x0F : byte >> 4;
    }
    case 8:
        return static_cast<unsigned char>(t.sizes[index]);
    case 16:
        return uint32_t(At(t.sizes, size_t(index) * 2, 2));
    default:
        return uint32_t(At(t.sizes, size_t(index) * 4, 4));
    }
}

bool Mp4Samples::next(Mp4Sample& s) {
    const Mp4Track& t = m_track;
    if (m_index >= t.sampleCount)
        return false;
    // Decode time: the running sum of the durations before this sample.
    while (m_sttsLeft == 0) {
        m_sttsLeft = uint32_t(At(t.stts, size_t(m_sttsEntry) * 8, 4));
        m_delta = uint32_t(At(t.stts, size_t(m_sttsEntry) * 8 + 4, 4));
        ++m_sttsEntry;
    }
    // The same holds for ctts, whose counts ReadTables also checked.
    if (!t.ctts.empty())
        while (m_cttsLeft == 0) {
            m_cttsLeft = uint32_t(At(t.ctts, size_t(m_cttsEntry) * 8, 4));
            // Signed in version 1 and, in practice, in version 0 as well.
            m_offset = int32_t(uint32_t(At(t.ctts, size_t(m_cttsEntry) * 8 + 4, 4)));
            ++m_cttsEntry;
        }
    // Place: the next chunk when this one is used up.
    if (m_leftInChunk == 0) {
        ++m_chunk;
        const uint32_t stscCount = uint32_t(t.stsc.size() / 12);
        if (m_stscEntry + 1 < stscCount && At(t.stsc, size_t(m_stscEntry + 1) * 12, 4) <= m_chunk)
            ++m_stscEntry;
        m_leftInChunk = uint32_t(At(t.stsc, size_t(m_stscEntry) * 12 + 4, 4));
        // A chunk's first sample lies at its offset; the rest follow by their sizes.
        m_at = t.offsets64 ? At(t.chunkOffsets, size_t(m_chunk - 1) * 8, 8)
                           : At(t.chunkOffsets, size_t(m_chunk - 1) * 4, 4);
    }
    s.offset = m_at;
    s.size = sizeOf(m_index);
    // Unsigned sums wrap rather than overflow. Decode 0, shift 0, decodeLead 2 and offset 4 give a
    // decodeTime of -2 and a showTime of 4: only decoding moves earlier.
    const uint64_t time = m_decode + uint64_t(t.editShift);
    s.decodeTime = int64_t(time - uint64_t(t.decodeLead));
    s.showTime = int64_t(time + uint64_t(int64_t(m_offset)));
    s.duration = m_delta;
    s.key = !t.syncSamples;
    if (t.syncSamples) {
        const size_t syncs = t.syncSamples->size() / 4;
        // The cursor only moves forward, past the 1-based numbers below this sample's, so the stss
        // numbers are found only when they ascend.
        while (m_syncEntry < syncs && At(*t.syncSamples, size_t(m_syncEntry) * 4, 4) < m_index + 1)
            ++m_syncEntry;
        s.key =
            m_syncEntry < syncs && At(*t.syncSamples, size_t(m_syncEntry) * 4, 4) == m_index + 1;
    }

    // The next sample of the chunk starts where this one ends.
    m_at += s.size;
    --m_leftInChunk;
    m_decode += m_delta;
    --m_sttsLeft;
    if (m_cttsLeft > 0)
        --m_cttsLeft;
    ++m_index;
    return true;
}

} // namespace veltrona::moviefile
