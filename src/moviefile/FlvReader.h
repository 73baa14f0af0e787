// The packets of an FLV file, read tag by tag from its headers: H.264 pictures and their decoder
// configuration, AAC sound and its configuration, MP3 sound with the facts of its first frame.
// Only the few bytes that head each packet are read; the packets' own bytes are named by their
// place in the file, so memory does not grow with the movie.
#pragma once

#include "IsoBoxes.h"
#include "outcome/Outcome.h"

#include <cstdint>
#include <string>

namespace veltrona::moviefile {

enum class FlvPacketKind {
    Picture,          // an H.264 picture (NAL units with 4-byte lengths, as in MP4)
    AvcConfiguration, // the AVCDecoderConfigurationRecord
    AvcEnd,           // the end-of-sequence marker: nothing to play
    Sound,            // an AAC frame or an MP3 frame
    AacConfiguration, // the AudioSpecificConfig
    Other,            // a script tag or a video command: nothing to carry over
};

struct FlvPacket {
    FlvPacketKind kind = FlvPacketKind::Other;
    uint64_t dataAt = 0; // where the packet's own bytes start in the file (after its head)
    uint32_t size = 0;   // their number
    int64_t ms = 0;      // when it is decoded, milliseconds
    int32_t showMs = 0;  // pictures: shown this long after decoding (may be below 0)
    bool key = false;    // pictures: a key frame
    std::string head;    // the first bytes of the packet's own data (up to 4): an MP3 frame header
};

// What a sound packet's head says of its codec.
enum class FlvSoundFormat { None, Aac, Mp3, Other };

// Walks an FLV's tags front to back.
class FlvReader {
public:
    FlvReader(ReadAt read, uint64_t fileSize);

    // The next packet; false after the last. A failure names what is wrong in plain words (not an
    // FLV, a tag that runs past the end of the file, video other than H.264 ...).
    Outcome<bool> next(FlvPacket& packet);
    // The whole bytes of a configuration packet just returned by next().
    Outcome<std::string> data(const FlvPacket& packet) const;

    FlvSoundFormat soundFormat() const { return m_sound; }
    // The codec number of the video, 0 while no video tag was read.
    int videoCodec() const { return m_videoCodec; }

private:
    ReadAt m_read;
    uint64_t m_size;
    uint64_t m_at = 0; // the next tag, 0 before the header was read
    FlvSoundFormat m_sound = FlvSoundFormat::None;
    int m_soundCodec = -1;
    int m_videoCodec = 0;
};

// The facts of an MP3 frame header (4 bytes): false when they are not one.
struct Mp3Frame {
    int sampleRate = 0;
    int channels = 0;
    int samples = 0; // per frame: 1152 (MPEG-1) or 576
    bool mpeg1 = true;
};
bool ReadMp3Frame(std::string_view header, Mp3Frame& frame);

// What an H.264 decoder configuration's sequence parameter set tells: the profile, the chroma
// format and bit depth, the picture size after cropping, and the colour description of its
// video usability information. False when it holds none or is damaged; a damaged usability part
// leaves the colour description unnamed.
struct AvcFacts {
    int profile = 0;
    int chromaFormat = 1; // 0 monochrome, 1 4:2:0, 2 4:2:2, 3 4:4:4
    int bitDepth = 8;
    int width = 0;
    int height = 0;
    int matrix = 2;         // matrix_coefficients: 1 BT.709, 5 and 6 BT.601, 2 unnamed
    bool fullRange = false; // video_full_range_flag: samples span 0..255
};
bool ReadAvcFacts(std::string_view avcConfig, AvcFacts& facts);
// Empty when browsers and the Flash emulator decode such H.264 (8-bit 4:2:0 or monochrome);
// otherwise the reason in words ("10-bit H.264 (High 10)").
std::string AvcNotPlayable(const AvcFacts& facts);

} // namespace veltrona::moviefile
