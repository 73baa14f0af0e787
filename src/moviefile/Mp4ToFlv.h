// An MP4/F4V movie's H.264 and AAC/MP3 samples laid out as an FLV, without decoding anything:
// the header, onMetaData (duration, size, rates, codecs, key frame index), the decoder
// configurations, then one tag per sample in decode order, sound and pictures interleaved. The
// samples' own bytes are not held here: the layout names their ranges in the source file, and
// whoever writes the FLV copies them.
#pragma once

#include "FileReceiver.h"
#include "FlvTags.h"
#include "Mp4SampleTables.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace veltrona::moviefile {

class Mp4ToFlv {
public:
    // Walks the samples to check them against the source file's size, to find those its edit
    // lists show (an empty edit delays a track; a cut at the head or the tail leaves samples
    // out) and to measure the FLV: see intact() and carried() before writing.
    Mp4ToFlv(const Mp4Movie& movie, uint64_t sourceSize);

    // Fails with a fault of the movie itself, in words (a sample that lies past the end of the
    // file, samples sharing bytes, times out of range): such a movie is refused. When intact,
    // the FLV is no larger than the movie plus its tags.
    const Done& intact() const { return m_intact; }
    // Fails with what the FLV cannot carry as laid out here (a sample too big for a tag ...):
    // such a movie is left for conversion.
    const Done& carried() const { return m_carried; }
    // True when what the FLV cannot carry is the cut of an edit list between key frames: the
    // pictures must be encoded anew to show exactly what the edit shows.
    bool needsEncoding() const { return m_needsEncoding; }

    // The size of the FLV in bytes.
    uint64_t size() const { return m_size; }

    // Hands the FLV to the receiver; false when it said stop.
    bool write(FileReceiver& receiver) const;

private:
    // Calls each(sample, isVideo, milliseconds, compositionMs) in the FLV's order, for the
    // samples the edits show.
    template <typename Each> bool interleave(Each each) const;
    // Finds the samples of a track that its edit shows; false when that cannot be laid out.
    bool keep(const Mp4Track& track, bool video);

    // The samples an edit shows, by their place in decode order (none: first after last).
    struct Kept {
        uint32_t first = 0;
        uint32_t last = UINT32_MAX;
        int64_t firstDecode = 0; // in ticks, as Mp4Sample::decodeTime
        bool firstKey = false;
    };
    Kept m_kept[2]; // pictures, sound
    bool m_needsEncoding = false;

    const Mp4Movie& m_movie;
    FlvSound m_sound;
    int64_t m_leadMs = 0; // added to every time, so that none is below 0
    std::string m_head;   // file header, onMetaData and decoder configuration tags
    uint64_t m_size = 0;
    Done m_intact;
    Done m_carried;
};

} // namespace veltrona::moviefile
