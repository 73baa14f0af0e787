// The tracks of an MP4 or F4V movie that an FLV can carry as they are: one H.264 video track
// (avc1/avc3 with its decoder configuration) and at most one AAC or MP3 sound track, with their
// sample tables (where each sample lies in the file, when it is decoded and shown, which are
// key frames). Read from the bytes of the "moov" box; the samples are walked from the tables
// themselves, so memory does not grow with the movie's length.
#pragma once

#include "outcome/Outcome.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace veltrona::moviefile {

// The most ticks a track's times may reach either way: far beyond any real movie, and far enough
// from the 64-bit limits that sums of a few times cannot overflow.
inline constexpr int64_t Mp4MostTicks = int64_t(1) << 61;

// A track's sample tables: views into the moov bytes, which the caller keeps.
struct Mp4Track {
    uint32_t timescale = 0; // ticks per second
    int64_t editShift = 0;  // ticks added to every time: an empty lead minus the edit's start
    // The part of the media the edit shows, in ticks with the shift applied: from showFrom for
    // showTicks (0: to the end).
    int64_t showFrom = 0;
    uint64_t showTicks = 0;
    // Ticks that decoding starts before the decode-time table says: the most negative
    // composition offset, negated, so that no picture is shown before it is decoded.
    int64_t decodeLead = 0;
    uint32_t sampleCount = 0;
    uint64_t ticks = 0;     // the sum of the sample durations; at most UINT64_MAX
    std::string_view stts;  // entries of the decode-time table
    std::string_view ctts;  // entries of the composition offsets; empty when there are none
    std::string_view stsc;  // entries of the samples-per-chunk table
    std::string_view sizes; // entries of stsz or stz2; empty with a constant size
    uint32_t constantSize = 0;
    int sizeBits = 32; // the width of a size entry: 32 (stsz), or 4, 8, 16 (stz2)
    std::string_view chunkOffsets;
    bool offsets64 = false; // co64 instead of stco
    uint32_t chunkCount = 0;
    std::optional<std::string_view> syncSamples; // stss entries; nothing: every sample is key
};

struct Mp4Video {
    Mp4Track track;
    std::string avcConfig; // the AVCDecoderConfigurationRecord (avcC)
    int width = 0;
    int height = 0;
};

enum class Mp4AudioCodec { Aac, Mp3 };

struct Mp4Audio {
    Mp4Track track;
    Mp4AudioCodec codec = Mp4AudioCodec::Aac;
    std::string aacConfig; // AudioSpecificConfig, AAC only
    int sampleRate = 0;
    int channels = 0;
};

struct Mp4Movie {
    Mp4Video video;
    std::optional<Mp4Audio> audio;
};

// The movie, or in words what it holds that this reading does not take (fragments, another
// codec, several video tracks, an unusual edit, tables that disagree ...).
Outcome<Mp4Movie> ReadMp4Movie(std::string_view moov);

// What a track is, read without judging whether it can be carried: its handler ("vide",
// "soun" ...), the type of its first sample description ("avc1", "mp4a", ".mp3" ...), the
// picture size of its track header (0 by 0 when it gives none) and the turn of its matrix.
struct Mp4TrackKind {
    std::string handler;
    std::string sampleEntry;
    int width = 0;
    int height = 0;
    int rotation = 0;      // clockwise degrees (ReadTrackRotation)
    int h264Profile = 0;   // profile_idc in an avc1/avc3 entry's avcC; 0 when there is none
    std::string avcConfig; // that avcC whole; empty when there is none
};
// Every track of the movie index, in the order it holds them.
std::vector<Mp4TrackKind> ReadMp4TrackKinds(std::string_view moov);

// One sample: where its bytes are and, in track ticks with the edit applied, when it is decoded
// (early enough that it is never shown before) and when it is shown. The times wrap rather than
// overflow on tracks whose ticks or edit shift lie beyond Mp4MostTicks: whoever uses the times
// refuses such a track first.
struct Mp4Sample {
    uint64_t offset = 0;
    uint32_t size = 0;
    int64_t decodeTime = 0;
    int64_t showTime = 0;
    uint32_t duration = 0;
    bool key = false;
};

// Walks a track's samples in decode order.
class Mp4Samples {
public:
    explicit Mp4Samples(const Mp4Track& track);
    // The next sample; false after the last.
    bool next(Mp4Sample& sample);

private:
    uint32_t sizeOf(uint32_t index) const;

    const Mp4Track& m_track;
    uint32_t m_index = 0;
    // decode times
    uint32_t m_sttsEntry = 0, m_sttsLeft = 0;
    uint32_t m_delta = 0;
    uint64_t m_decode = 0;
    // composition offsets
    uint32_t m_cttsEntry = 0, m_cttsLeft = 0;
    int32_t m_offset = 0;
    // chunks
    uint32_t m_stscEntry = 0;
    uint32_t m_chunk = 0; // 1-based; 0 before the first
    uint32_t m_leftInChunk = 0;
    uint64_t m_at = 0;
    // key frames
    uint32_t m_syncEntry = 0;
};

} // namespace veltrona::moviefile
