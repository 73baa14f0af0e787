/*
 * Builds and parses the byte pieces of an FLV file, all written big-endian through Put: the file
 * header, the 11-byte tag header and the size that follows each tag, the heads of H.264 and sound
 * packets, and the AMF0 data of the onMetaData tag. FlvMetaData gathers named entries in m_entries
 * and counts them as they are added. data() then wraps those entries in an ECMA array that is
 * prefixed with that count. FlvMetaDataNumber reads a number back by searching for the name's
 * encoding followed by the number marker, so it reads only data laid out the way FlvMetaData
 * writes it.
 */
#include "FlvTags.h"

#include "IsoBoxes.h"

#include <bit>

namespace veltrona::moviefile {

namespace {

// Appends the low `bytes` bytes of value, most significant first, and drops any higher bytes;
// Put(out, 9, 4) appends 00 00 00 09.
void Put(std::string& out, uint64_t value, int bytes) {
    for (int i = bytes - 1; i >= 0; --i)
        out += static_cast<char>((value >> (8 * i)) & 0xFF);
}

// AMF0 markers.
constexpr char AmfNumber = 0x00;
constexpr char AmfBoolean = 0x01;
constexpr char AmfString = 0x02;
constexpr char AmfObject = 0x03;
constexpr char AmfEcmaArray = 0x08;
constexpr char AmfStrictArray = 0x0A;

// An AMF0 property name: a 2-byte length and the bytes, with no type marker before it.
void Name(std::string& out, std::string_view name) {
    Put(out, name.size(), 2);
    out += name;
}

void Number(std::string& out, double value) {
    out += AmfNumber;
    // The double goes out as its IEEE-754 bit pattern in big-endian order.
    Put(out, std::bit_cast<uint64_t>(value), 8);
}

void Numbers(std::string& out, const std::vector<double>& values) {
    // A strict array: its marker, a 4-byte count, then each value as a full AMF0 number with its
    // own marker.
    out += AmfStrictArray;
    Put(out, values.size(), 4);
    for (double v : values)
        Number(out, v);
}

// An empty name followed by the end marker 0x09 closes an object or an ECMA array.
void EndOfObject(std::string& out) {
    Put(out, 0, 2);
    out += char(0x09);
}

} // namespace

std::string FlvFileHeader(bool hasAudio) {
    std::string out = "FLV";
    out += char(1);
    // Bit 0 flags video, and bit 2 is added for audio, so the byte is 0x05 or 0x01.
    out += char(hasAudio ? 0x05 : 0x01);
    // The header's own size (9), then a zero previous-tag size, making the 13 bytes of
    // FlvFileHeaderSize.
    Put(out, 9, 4);
    Put(out, 0, 4);
    return out;
}

std::string FlvTagHeader(FlvTagType type, uint32_t dataSize, uint32_t milliseconds) {
    std::string out;
    out += static_cast<char>(type);
    Put(out, dataSize, 3);
    // The time is split: its low 24 bits here, its high 8 bits in the extended byte; 0x01234567
    // gives 23 45 67, then 01.
    Put(out, milliseconds & 0xFFFFFF, 3);
    Put(out, milliseconds >> 24, 1); // the extended high byte
    Put(out, 0, 3);                  // the stream id
    return out;
}

std::optional<FlvTagHead> ReadFlvTagHead(std::string_view b) {
    if (b.size() < FlvTagHeaderSize)
        return std::nullopt;
    FlvTagHead head;
    // The mask keeps the five type bits and drops the filter bit and the reserved bits.
    head.type = static_cast<unsigned char>(b[0]) & 0x1F;
    head.dataSize = uint32_t(BigEndian(b, 1, 3));
    head.milliseconds = uint32_t(BigEndian(b, 4, 3) | BigEndian(b, 7, 1) << 24);
    return head;
}

std::optional<uint64_t> FlvFirstTagAt(std::string_view fileHeader) {
    if (fileHeader.size() < 9 || fileHeader.substr(0, 3) != "FLV")
        return std::nullopt;
    // The header's size sits in bytes 5 to 8; the 4 bytes of the zero previous-tag size follow it,
    // so a 9-byte header gives 13.
    return BigEndian(fileHeader, 5, 4) + 4;
}

std::string FlvTagEnd(uint32_t dataSize) {
    std::string out;
    // The whole tag is its data plus the 11-byte header.
    Put(out, uint64_t(dataSize) + 11, 4);
    return out;
}

std::string FlvAvcHead(bool key, bool configuration, int32_t compositionMs) {
    std::string out;
    // The frame type fills the high nibble (1 key, 2 inter) and codec 7 the low one, giving 0x17
    // or 0x27.
    out += static_cast<char>((key ? 0x10 : 0x20) | int(FlvVideoCodec::Avc));
    out += char(configuration ? 0 : 1);
    // A 24-bit two's complement time; -40 is written as FF FF D8.
    Put(out, static_cast<uint32_t>(compositionMs) & 0xFFFFFF, 3);
    return out;
}

namespace {

// The FLV rate field, or -1; MP3 at 8 kHz has a codec number of its own instead.
int RateIndex(int rate) {
    switch (rate) {
    case 5512:
    case 5513:
        return 0;
    case 11025:
        return 1;
    case 22050:
        return 2;
    case 44100:
        return 3;
    default:
        return -1;
    }
}

} // namespace

bool FlvCanCarry(const FlvSound& sound) {
    // AAC names its rate in its configuration, and MP3 at 8 kHz has its own codec number, so only
    // other MP3 rates need the rate field.
    return sound.aac || sound.sampleRate == 8000 || RateIndex(sound.sampleRate) >= 0;
}

FlvSoundCodec FlvSoundCodecOf(const FlvSound& sound) {
    return sound.aac                  ? FlvSoundCodec::Aac
           : sound.sampleRate == 8000 ? FlvSoundCodec::Mp3At8kHz
                                      : FlvSoundCodec::Mp3;
}

std::string FlvSoundHead(const FlvSound& sound, bool configuration) {
    std::string out;
    if (sound.aac) {
        // AAC is always marked 44 kHz, 16-bit stereo: the decoder takes the rest from its
        // configuration.
        out += static_cast<char>(int(FlvSoundCodec::Aac) << 4 | 0x0F);
        out += char(configuration ? 0 : 1);
        return out;
    }
    const FlvSoundCodec codec = FlvSoundCodecOf(sound);
    const int rate = codec == FlvSoundCodec::Mp3At8kHz ? 0 : RateIndex(sound.sampleRate);
    // Codec in bits 4 to 7, rate in bits 2 and 3, bit 1 for 16-bit samples, bit 0 for stereo; MP3
    // at 44100 Hz in stereo gives 0x2F.
    out += static_cast<char>(int(codec) << 4 | rate << 2 | 1 << 1 | (sound.stereo ? 1 : 0));
    return out;
}

std::optional<double> FlvMetaDataNumber(std::string_view data, std::string_view name) {
    std::string pattern;
    Name(pattern, name);
    pattern += AmfNumber;
    const size_t at = data.find(pattern);
    // The first match is taken, and it needs 8 more bytes after the pattern for the value.
    if (at == std::string_view::npos || at + pattern.size() + 8 > data.size())
        return std::nullopt;
    return std::bit_cast<double>(BigEndian(data, at + pattern.size(), 8));
}

void FlvMetaData::number(std::string_view name, double value) {
    Name(m_entries, name);
    Number(m_entries, value);
    // Each entry raises the count that data() writes in front of the ECMA array.
    ++m_count;
}

void FlvMetaData::boolean(std::string_view name, bool value) {
    Name(m_entries, name);
    m_entries += AmfBoolean;
    m_entries += char(value ? 1 : 0);
    ++m_count;
}

void FlvMetaData::keyFrames(const std::vector<double>& times,
                            const std::vector<double>& positions) {
    // One entry holding an object with two strict arrays, positions before times.
    Name(m_entries, "keyframes");
    m_entries += AmfObject;
    Name(m_entries, "filepositions");
    Numbers(m_entries, positions);
    Name(m_entries, "times");
    Numbers(m_entries, times);
    EndOfObject(m_entries);
    ++m_count;
}

std::string FlvMetaData::data() const {
    std::string out;
    // The tag's data is the string "onMetaData" followed by the ECMA array of the entries.
    out += AmfString;
    Name(out, "onMetaData");
    out += AmfEcmaArray;
    Put(out, m_count, 4);
    out += m_entries;
    EndOfObject(out);
    return out;
}

} // namespace veltrona::moviefile
