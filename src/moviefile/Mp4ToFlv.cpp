#include "Mp4ToFlv.h"

#include "FlvTags.h"

#include <algorithm>
#include <vector>

namespace veltrona::moviefile {

namespace {

// Track ticks in milliseconds, to the nearest, below zero as well.
int64_t Milliseconds(int64_t ticks, uint32_t timescale) {
    const int64_t scaled = ticks * 1000;
    const int64_t half = timescale / 2;
    return scaled >= 0 ? (scaled + half) / timescale : -((-scaled + half) / timescale);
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
    Mp4Sample v, a;
    bool haveVideo = video.next(v);
    bool haveAudio = audio && audio->next(a);
    const uint32_t videoScale = m_movie.video.track.timescale;
    const uint32_t audioScale = m_movie.audio ? m_movie.audio->track.timescale : 1;
    while (haveVideo || haveAudio) {
        const int64_t videoMs = haveVideo ? Milliseconds(v.decodeTime, videoScale) : 0;
        const int64_t audioMs = haveAudio ? Milliseconds(a.decodeTime, audioScale) : 0;
        // Pictures first at the same time: a player starts with a picture to show.
        if (haveVideo && (!haveAudio || videoMs <= audioMs)) {
            const int32_t composition = int32_t(Milliseconds(v.showTime, videoScale) - videoMs);
            if (!each(v, true, videoMs + m_leadMs, composition))
                return false;
            haveVideo = video.next(v);
        } else {
            if (!each(a, false, audioMs + m_leadMs, 0))
                return false;
            haveAudio = audio->next(a);
        }
    }
    return true;
}

Mp4ToFlv::Mp4ToFlv(const Mp4Movie& movie, uint64_t sourceSize) : m_movie(movie) {
    const Mp4Track& vt = movie.video.track;
    if (movie.audio) {
        m_sound = {movie.audio->codec == Mp4AudioCodec::Aac, movie.audio->sampleRate,
                   movie.audio->channels != 1};
        if (!FlvCanCarry(m_sound)) {
            m_unsupported = "MP3 sound at " + std::to_string(movie.audio->sampleRate) + " Hz";
            return;
        }
    }
    // The earliest decode time sets the lead that keeps every time at 0 or above.
    int64_t earliest = Milliseconds(vt.editShift, vt.timescale);
    if (movie.audio)
        earliest = std::min(
            earliest, Milliseconds(movie.audio->track.editShift, movie.audio->track.timescale));
    m_leadMs = std::max<int64_t>(0, -earliest);

    // The samples: each within the file, each small enough for a tag; their bytes and the key
    // frames' places, counted from the first sample tag.
    uint64_t bodySize = 0, videoBytes = 0, audioBytes = 0;
    std::vector<double> keyTimes, keyPlaces;
    int64_t endMs = 0; // when the last sample has been shown
    interleave([&](const Mp4Sample& s, bool isVideo, int64_t ms, int32_t composition) {
        if (s.offset > sourceSize || s.size > sourceSize - s.offset) {
            m_damage = "the movie is damaged: its sample table points past the end of the file";
            return false;
        }
        const size_t head = PacketHeadSize(isVideo, m_sound);
        if (s.size > FlvMostTagData - head) {
            m_unsupported = "a sample too big for an FLV tag";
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
    if (!m_damage.empty() || !m_unsupported.empty())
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
    const auto metaData = [&](double fileSize, const std::vector<double>& places) {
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
        m.keyFrames(keyTimes, places);
        return Tag(FlvTagType::Script, 0, m.data());
    };
    const uint64_t bodyStart =
        FlvFileHeaderSize + metaData(0, keyPlaces).size() + configurations.size();
    m_size = bodyStart + bodySize;
    for (double& place : keyPlaces)
        place += double(bodyStart);
    m_head = FlvFileHeader(movie.audio.has_value()) + metaData(double(m_size), keyPlaces) +
             configurations;
}

bool Mp4ToFlv::write(FlvReceiver& receiver) const {
    if (!receiver.bytes(m_head))
        return false;
    return interleave([&](const Mp4Sample& s, bool isVideo, int64_t ms, int32_t composition) {
        const std::string head =
            isVideo ? FlvAvcHead(s.key, false, composition) : FlvSoundHead(m_sound, false);
        const auto dataSize = uint32_t(head.size() + s.size);
        return receiver.bytes(FlvTagHeader(isVideo ? FlvTagType::Video : FlvTagType::Audio,
                                           dataSize, uint32_t(ms)) +
                              head) &&
               receiver.range(s.offset, s.size) && receiver.bytes(FlvTagEnd(dataSize));
    });
}

} // namespace veltrona::moviefile
