// The pieces of an FLV file: the file header, the tag around each packet, the packet heads of
// H.264 video and AAC/MP3 sound, and the onMetaData script tag in AMF0.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace veltrona::moviefile {

enum class FlvTagType : uint8_t { Audio = 8, Video = 9, Script = 18 };

// The codec numbers of FLV: in the low four bits of a video packet's first byte, in the high
// four of a sound packet's, and as onMetaData's videocodecid and audiocodecid.
enum class FlvVideoCodec : uint8_t { SorensonSpark = 2, Vp6 = 4, Vp6Alpha = 5, Avc = 7 };
enum class FlvSoundCodec : uint8_t { Mp3 = 2, Aac = 10, Mp3At8kHz = 14 };

// The file header and the size of the (absent) tag before the first: 13 bytes.
std::string FlvFileHeader(bool hasAudio);
inline constexpr size_t FlvFileHeaderSize = 13;

// A tag's 11-byte header: its type, the size of its data and its time in milliseconds.
std::string FlvTagHeader(FlvTagType type, uint32_t dataSize, uint32_t milliseconds);
// The 4 bytes after a tag's data: the size of the whole tag.
std::string FlvTagEnd(uint32_t dataSize);
inline constexpr size_t FlvTagFrame = 11 + 4;
// The largest data a tag can hold (its size has 24 bits).
inline constexpr uint32_t FlvMostTagData = 0xFFFFFF;

// A tag's header as a file holds it: the type (without the filter bit), the size of the data
// that follows and the time.
struct FlvTagHead {
    uint8_t type = 0; // FlvTagType for the three kinds an FLV carries
    uint32_t dataSize = 0;
    uint32_t milliseconds = 0;
};
inline constexpr size_t FlvTagHeaderSize = 11;
// The header at the start of bytes; nothing when fewer than FlvTagHeaderSize bytes are given.
std::optional<FlvTagHead> ReadFlvTagHead(std::string_view bytes);
// Where the first tag starts, from the file header's first 9 bytes (its own size, then the
// 4 bytes of the absent tag before); nothing when they are not an FLV header.
std::optional<uint64_t> FlvFirstTagAt(std::string_view fileHeader);
// The codec number a packet's first byte names: video in its low four bits, sound in its high.
inline unsigned FlvVideoCodecId(char firstByte) {
    return static_cast<unsigned char>(firstByte) & 0x0F;
}
inline unsigned FlvSoundCodecId(char firstByte) {
    return static_cast<unsigned char>(firstByte) >> 4;
}

// The head of an H.264 video packet: frame type and codec, packet type (the decoder
// configuration, or pictures) and the composition time (showing minus decoding, milliseconds).
std::string FlvAvcHead(bool key, bool configuration, int32_t compositionMs);
inline constexpr size_t FlvAvcHeadSize = 5;

// How a sound packet's head names its sound.
struct FlvSound {
    bool aac = true;
    int sampleRate = 44100;
    bool stereo = true;
};
// False for sound an FLV cannot name (MP3 at a rate other than 5.5, 8, 11, 22 or 44 kHz).
bool FlvCanCarry(const FlvSound& sound);
// The codec number that names the sound (MP3 at 8 kHz has one of its own).
FlvSoundCodec FlvSoundCodecOf(const FlvSound& sound);
// The head of a sound packet: one byte for MP3, two for AAC (the second: configuration or
// sound).
std::string FlvSoundHead(const FlvSound& sound, bool configuration);

// The number onMetaData's data (as FlvMetaData::data writes it) holds under a name ("width",
// "height"); nothing when it holds none there.
std::optional<double> FlvMetaDataNumber(std::string_view data, std::string_view name);

// The onMetaData script tag's data: named numbers, booleans, and the key frame index players
// seek with (times in seconds, positions in the file).
class FlvMetaData {
public:
    void number(std::string_view name, double value);
    void boolean(std::string_view name, bool value);
    void keyFrames(const std::vector<double>& times, const std::vector<double>& positions);
    // The tag's data ("onMetaData" and the array of the values).
    std::string data() const;

private:
    std::string m_entries;
    uint32_t m_count = 0;
};

} // namespace veltrona::moviefile
