// An MP4/F4V movie's H.264 and AAC/MP3 samples laid out as an FLV, without decoding anything:
// the header, onMetaData (duration, size, rates, codecs, key frame index), the decoder
// configurations, then one tag per sample in decode order, sound and pictures interleaved. The
// samples' own bytes are not held here: the layout names their ranges in the source file, and
// whoever writes the FLV copies them.
#pragma once

#include "FlvTags.h"
#include "Mp4SampleTables.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace veltrona::moviefile {

// Receives the FLV front to back: bytes made here, and ranges of the source file to copy.
// Either returns false to stop.
class FlvReceiver {
public:
    virtual ~FlvReceiver() = default;
    virtual bool bytes(std::string_view bytes) = 0;
    virtual bool range(uint64_t offset, uint32_t size) = 0;
};

class Mp4ToFlv {
public:
    // Walks the samples once to check them against the source file's size and to measure the
    // FLV: see damage() and unsupported() before writing.
    Mp4ToFlv(const Mp4Movie& movie, uint64_t sourceSize);

    // A fault of the movie itself, in words (a sample that lies past the end of the file,
    // samples sharing bytes, times out of range); empty when there is none. Without one, the
    // FLV is no larger than the movie plus its tags.
    const std::string& damage() const { return m_damage; }
    // What the FLV cannot carry as laid out here (a sample too big for a tag ...); empty when
    // nothing.
    const std::string& unsupported() const { return m_unsupported; }

    // The size of the FLV in bytes.
    uint64_t size() const { return m_size; }

    // Hands the FLV to the receiver; false when it said stop.
    bool write(FlvReceiver& receiver) const;

private:
    // Calls each(sample, isVideo, milliseconds, compositionMs) in the FLV's order.
    template <typename Each> bool interleave(Each each) const;

    const Mp4Movie& m_movie;
    FlvSound m_sound;
    int64_t m_leadMs = 0; // added to every time, so that none is below 0
    std::string m_head;   // file header, onMetaData and decoder configuration tags
    uint64_t m_size = 0;
    std::string m_damage;
    std::string m_unsupported;
};

} // namespace veltrona::moviefile
