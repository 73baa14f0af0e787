#include "Mp4ToFlv.h"

#include "FlvTags.h"

#include <algorithm>
#include <vector>

namespace veltrona::moviefile {

namespace {

// The most milliseconds a time is taken to: beyond what an FLV counts (32 bits), yet far from the
// 64-bit limits, so that a few of them add up without overflow.
constexpr int64_t MostMs = int64_t(1) << 50;
// The last millisecond an FLV tag can name: about 49 days.
constexpr int64_t LastFlvMs = 0xFFFFFFFF;
// The composition times a video packet can name: 24 bits, signed.
constexpr int64_t MostCompositionMs = 0x7FFFFF;

// Track ticks in milliseconds, to the nearest, below zero as well; held at +-MostMs.
int64_t Milliseconds(int64_t ticks, uint32_t timescale) {
    // The magnitude, split into whole seconds and the rest so that nothing overflows.
    const uint64_t magnitude = ticks < 0 ? 0 - uint64_t(ticks) : uint64_t(ticks);
    const uint64_t seconds = magnitude / timescale, rest = magnitude % timescale;
    const uint64_t ms =
        seconds >= uint64_t(MostMs) / 1000
            ? uint64_t(MostMs)
            : std::min<uint64_t>(seconds * 1000 + (rest * 1000 + timescale / 2) / timescale,
                                 uint64_t(MostMs));
    return ticks < 0 ? -int64_t(ms) : int64_t(ms);
}

std::string Tag(FlvTagType type, uint32_t ms, const std::string& data) {
    return FlvTagHeader(type, uint32_t(data.size()), ms) + data + FlvTagEnd(uint32_t(data.size()));
}

size_t PacketHeadSize(bool video, const FlvSound& sound) {
    return video ? FlvAvcHeadSize : FlvSoundHead(sound, false).size();
}

} // namespace

template <typename Each> bool Mp4ToFlv::interleave(Each each) const {
    Mp4Samples video(m_movie.video.track);
    std::optional<Mp4Samples> audio;
    if (m_movie.audio)
        audio.emplace(m_movie.audio->track);
    // The next sample the edit shows, past those it leaves out.
    uint32_t index[2] = {0, 0};
    const auto next = [&](Mp4Samples& samples, Mp4Sample& s, int track) {
        while (samples.next(s))
            if (index[track]++ >= m_kept[track].first)
                return index[track] - 1 <= m_kept[track].last;
        return false;
    };
    Mp4Sample v, a;
    bool haveVideo = next(video, v, 0);
    bool haveAudio = audio && next(*audio, a, 1);
    const uint32_t videoScale = m_movie.video.track.timescale;
    const uint32_t audioScale = m_movie.audio ? m_movie.audio->track.timescale : 1;
    while (haveVideo || haveAudio) {
        const int64_t videoMs = haveVideo ? Milliseconds(v.decodeTime, videoScale) : 0;
        const int64_t audioMs = haveAudio ? Milliseconds(a.decodeTime, audioScale) : 0;
        // Pictures first at the same time: a player starts with a picture to show.
        if (haveVideo && (!haveAudio || videoMs <= audioMs)) {
            const int64_t composition = Milliseconds(v.showTime, videoScale) - videoMs;
            if (!each(v, true, videoMs + m_leadMs, composition))
                return false;
            haveVideo = next(video, v, 0);
        } else {
            if (!each(a, false, audioMs + m_leadMs, 0))
                return false;
            haveAudio = next(*audio, a, 1);
        }
    }
    return true;
}

bool Mp4ToFlv::keep(const Mp4Track& t, bool video) {
    // The samples the edit shows: pictures shown within it, sound frames that sound within it.
    Kept& kept = m_kept[video ? 0 : 1];
    Mp4Samples samples(t);
    Mp4Sample s;
    uint64_t shown = 0;
    bool any = false;
    for (uint32_t i = 0; samples.next(s); ++i) {
        const bool before =
            video ? s.showTime < t.showFrom : s.showTime + int64_t(s.duration) <= t.showFrom;
        const bool after = t.showTicks > 0 && s.showTime >= t.showFrom + int64_t(t.showTicks);
        if (before || after)
            continue;
        if (!any) {
            kept.first = i;
            kept.firstDecode = s.decodeTime;
            kept.firstKey = s.key;
        }
        any = true;
        kept.last = i;
        ++shown;
    }
    if (!any) {
        kept = {1, 0, 0, false};
        if (video)
            m_intact = Failure::Error("the movie's edit list shows none of its pictures");
        return video ? false : true;
    }
    // An FLV shows every picture it holds: pictures the edit leaves out can only be dropped
    // where no picture that stays depends on them, at a key frame and at the end.
    if (video &&
        ((kept.first > 0 && !kept.firstKey) || shown != uint64_t(kept.last - kept.first) + 1)) {
        m_carried = Failure::Error("an edit list that cuts the movie between key frames");
        m_needsEncoding = true;
        return false;
    }
    return true;
}

Mp4ToFlv::Mp4ToFlv(const Mp4Movie& movie, uint64_t sourceSize) : m_movie(movie) {
    const Mp4Track& vt = movie.video.track;
    if (movie.audio) {
        m_sound = {movie.audio->codec == Mp4AudioCodec::Aac, movie.audio->sampleRate,
                   movie.audio->channels != 1};
        if (!FlvCanCarry(m_sound)) {
            m_carried =
                Failure::Error("MP3 sound at " + std::to_string(movie.audio->sampleRate) + " Hz");
            return;
        }
    }
    // Times no movie reaches would overflow the arithmetic below: such tables are damaged.
    for (const Mp4Track* t : {&vt, movie.audio ? &movie.audio->track : nullptr})
        if (t && (t->ticks > uint64_t(Mp4MostTicks) || t->editShift > Mp4MostTicks ||
                  t->editShift < -Mp4MostTicks)) {
            m_intact = Failure::Error("the movie is damaged: its times lie far beyond its end");
            return;
        }
    // Each sample takes at least a byte of the file: a table that names more is damaged, and
    // refused before anything is walked.
    if (uint64_t(vt.sampleCount) + (movie.audio ? movie.audio->track.sampleCount : 0) >
        sourceSize) {
        m_intact = Failure::Error(
            "the movie's sample table is damaged: it names more samples than the file "
            "has bytes");
        return;
    }

    // What the edits show, and the earliest decode time of that, which sets the lead that keeps
    // every time at 0 or above.
    if (!keep(vt, true) || (movie.audio && !keep(movie.audio->track, false)))
        return;
    int64_t earliest = Milliseconds(m_kept[0].firstDecode, vt.timescale);
    if (movie.audio && m_kept[1].first <= m_kept[1].last)
        earliest =
            std::min(earliest, Milliseconds(m_kept[1].firstDecode, movie.audio->track.timescale));
    m_leadMs = std::max<int64_t>(0, -earliest);

    // The samples: each within the file, each small enough for a tag; their bytes and the key
    // frames' places, counted from the first sample tag.
    uint64_t bodySize = 0, videoBytes = 0, audioBytes = 0;
    std::vector<double> keyTimes, keyPlaces;
    int64_t endMs = 0; // when the last sample has been shown
    interleave([&](const Mp4Sample& s, bool isVideo, int64_t ms, int64_t composition) {
        if (s.offset > sourceSize || s.size > sourceSize - s.offset) {
            m_intact = Failure::Error(
                "the movie is damaged: its sample table points past the end of the file");
            return false;
        }
        // The samples of a real file lie side by side: together they are no larger than the
        // file. More means the table names the same bytes again and again, and the FLV would
        // grow far beyond the movie.
        if (s.size > sourceSize - videoBytes - audioBytes) {
            m_intact = Failure::Error(
                "the movie's sample table is damaged: its samples share the same bytes "
                "of the file");
            return false;
        }
        if (ms > LastFlvMs) {
            m_intact = Failure::Error("the movie is too long for an FLV: it lasts past 49 days");
            return false;
        }
        if (composition > MostCompositionMs || composition < -MostCompositionMs - 1) {
            m_intact = Failure::Error(
                "the movie is damaged: a picture is shown hours away from its decoding");
            return false;
        }
        const size_t head = PacketHeadSize(isVideo, m_sound);
        if (s.size > FlvMostTagData - head) {
            m_carried = Failure::Error("a sample too big for an FLV tag");
            return false;
        }
        if (isVideo && s.key) {
            keyTimes.push_back(double(ms) / 1000.0);
            keyPlaces.push_back(double(bodySize));
        }
        const uint32_t scale = isVideo ? vt.timescale : movie.audio->track.timescale;
        endMs = std::max(endMs, ms + composition + Milliseconds(s.showTime + s.duration, scale) -
                                    Milliseconds(s.showTime, scale));
        (isVideo ? videoBytes : audioBytes) += s.size;
        bodySize += FlvTagFrame + head + s.size;
        return true;
    });
    if (!m_intact || !m_carried)
        return;

    const double duration = double(endMs) / 1000.0;
    const double videoSeconds = double(vt.ticks) / vt.timescale;

    // The decoder configurations, at time 0 before any sample.
    std::string configurations =
        Tag(FlvTagType::Video, 0, FlvAvcHead(true, true, 0) + movie.video.avcConfig);
    if (movie.audio && m_sound.aac)
        configurations +=
            Tag(FlvTagType::Audio, 0, FlvSoundHead(m_sound, true) + movie.audio->aacConfig);

    // The metadata holds the file's size and the key frames' places, which depend on its own
    // size: that does not depend on the values, so it is made once to measure and once to keep.
    const auto metaData = [&](double fileSize, const std::vector<double>& times,
                              const std::vector<double>& places) {
        FlvMetaData m;
        m.number("duration", duration);
        m.number("width", movie.video.width);
        m.number("height", movie.video.height);
        m.number("framerate", videoSeconds > 0 ? vt.sampleCount / videoSeconds : 0);
        m.number("videocodecid", int(FlvVideoCodec::Avc));
        m.number("videodatarate", duration > 0 ? double(videoBytes) * 8 / 1000 / duration : 0);
        if (movie.audio) {
            m.number("audiocodecid", int(FlvSoundCodecOf(m_sound)));
            m.number("audiosamplerate", movie.audio->sampleRate);
            m.number("audiosamplesize", 16);
            m.boolean("stereo", m_sound.stereo);
            m.number("audiodatarate", duration > 0 ? double(audioBytes) * 8 / 1000 / duration : 0);
        }
        m.number("filesize", fileSize);
        m.keyFrames(times, places);
        return Tag(FlvTagType::Script, 0, m.data());
    };
    // The tag's size has 24 bits: with more key frames than fit (some 900,000), only every
    // n-th is listed, which players still seek by.
    constexpr size_t KeyFrameSize = 2 * 9; // a time and a place, each an AMF0 number
    const size_t room =
        (FlvMostTagData - (metaData(0, {}, {}).size() - FlvTagFrame)) / KeyFrameSize;
    if (keyTimes.size() > room) {
        const size_t step = (keyTimes.size() + room - 1) / room;
        size_t kept = 0;
        for (size_t i = 0; i < keyTimes.size(); i += step, ++kept) {
            keyTimes[kept] = keyTimes[i];
            keyPlaces[kept] = keyPlaces[i];
        }
        keyTimes.resize(kept);
        keyPlaces.resize(kept);
    }
    const uint64_t bodyStart =
        FlvFileHeaderSize + metaData(0, keyTimes, keyPlaces).size() + configurations.size();
    m_size = bodyStart + bodySize;
    for (double& place : keyPlaces)
        place += double(bodyStart);
    m_head = FlvFileHeader(movie.audio.has_value()) +
             metaData(double(m_size), keyTimes, keyPlaces) + configurations;
}

bool Mp4ToFlv::write(FileReceiver& receiver) const {
    if (!receiver.bytes(m_head))
        return false;
    return interleave([&](const Mp4Sample& s, bool isVideo, int64_t ms, int64_t composition) {
        const std::string head =
            isVideo ? FlvAvcHead(s.key, false, int32_t(composition)) : FlvSoundHead(m_sound, false);
        const auto dataSize = uint32_t(head.size() + s.size);
        return receiver.bytes(FlvTagHeader(isVideo ? FlvTagType::Video : FlvTagType::Audio,
                                           dataSize, uint32_t(ms)) +
                              head) &&
               receiver.range(s.offset, s.size) && receiver.bytes(FlvTagEnd(dataSize));
    });
}

} // namespace veltrona::moviefile
