// An FLV movie's H.264 and AAC/MP3 packets laid out as an MP4 with its index (moov) first, without
// decoding anything: every packet is kept, the sound from its first frame on, the last picture
// with the duration of the one before it, and a track that starts later than the other begins
// with an empty edit. The packets' own bytes are not held here: the layout names their ranges in
// the FLV, and whoever writes the MP4 copies them.
#pragma once

#include "FileReceiver.h"
#include "IsoBoxes.h"
#include "outcome/Outcome.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace veltrona::moviefile {

class FlvToMp4 {
public:
    // Reads the FLV's tags (their heads and the decoder configurations) and lays out the MP4. A
    // failure says in words what is wrong with the FLV (cut off, damaged, no picture).
    static Outcome<FlvToMp4> Plan(const ReadAt& read, uint64_t fileSize);

    // Whether the movie can be carried into an MP4 that browsers play as it is; it fails with why
    // not (video other than H.264, H.264 of 10 bits or 4:2:2/4:4:4 colour, sound other than AAC
    // or MP3) when it needs a conversion.
    const Done& carried() const { return m_carried; }
    // True when that conversion must encode the pictures anew: they are H.264 that players do not
    // decode.
    bool needsEncoding() const { return m_needsEncoding; }
    // Whether write() hands out the MP4: when the movie is carried, and also when only its
    // pictures must be encoded anew (the MP4 is then for the conversion to read).
    bool laidOut() const { return m_laidOut; }

    // The size of the MP4 in bytes.
    uint64_t size() const { return m_head.size() + m_dataSize; }

    // Hands the MP4 to the receiver; false when it said stop.
    bool write(FileReceiver& receiver) const;

private:
    struct Sample {
        uint64_t at = 0;
        uint32_t size = 0;
        int32_t ms = 0;     // decoding time
        int32_t showMs = 0; // pictures: shown this long after decoding
        bool video = false;
        bool key = false;
    };
    FlvToMp4() = default;

    std::vector<Sample> m_samples; // in the FLV's order, which is the MP4's
    std::string m_head;            // ftyp, moov and the media data box's header
    uint64_t m_dataSize = 0;
    Done m_carried;
    bool m_needsEncoding = false;
    bool m_laidOut = false;
};

} // namespace veltrona::moviefile
