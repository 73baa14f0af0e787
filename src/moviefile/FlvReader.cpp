#include "FlvReader.h"

#include "FlvTags.h"

#include <algorithm>

namespace veltrona::moviefile {

namespace {

constexpr uint64_t TagHeaderSize = 11;
constexpr uint64_t TagEndSize = 4; // the size of the tag before, after each tag
// A tag's header and the head of its packet: enough for every packet kind read here.
constexpr size_t TagHeadRead = TagHeaderSize + 5 + 4;
// The largest configuration record read whole.
constexpr uint32_t MostConfigurationBytes = 1 << 16;

Failure Damaged(const std::string& why) {
    return Failure::Error("the movie is cut off or damaged: " + why);
}

} // namespace

FlvReader::FlvReader(ReadAt read, uint64_t fileSize) : m_read(std::move(read)), m_size(fileSize) {}

Outcome<bool> FlvReader::next(FlvPacket& p) {
    if (m_at == 0) {
        const std::string header = m_read(0, 9);
        if (header.size() < 9 || header.compare(0, 3, "FLV") != 0)
            return Failure::Error("the file is not an FLV movie");
        const uint64_t headerSize = BigEndian(header, 5, 4);
        if (headerSize < 9)
            return Damaged("its FLV header is damaged");
        m_at = headerSize + TagEndSize;
    }
    // A few bytes after the last tag (its size, cut short) end the movie as well.
    if (m_at >= m_size)
        return false;
    const std::string tag = m_read(m_at, TagHeadRead);
    if (tag.size() < TagHeaderSize)
        return Damaged("the file ends inside the header of a part");
    const auto type = static_cast<unsigned char>(tag[0]);
    const auto dataSize = uint32_t(BigEndian(tag, 1, 3));
    if (m_at + TagHeaderSize + dataSize > m_size)
        return Damaged("the file ends in the middle of a part");
    if (tag.size() < TagHeaderSize + std::min<size_t>(dataSize, TagHeadRead - TagHeaderSize))
        return Failure::Error("the movie could not be read");
    // Times are 24 bits with an eighth byte above them, signed as a whole.
    const int32_t ms =
        int32_t(uint32_t(BigEndian(tag, 4, 3)) | uint32_t(BigEndian(tag, 7, 1)) << 24);

    p = FlvPacket{};
    p.ms = ms;
    p.dataAt = m_at + TagHeaderSize;
    p.size = dataSize;
    // The packet's own bytes among those read: never the next tag's.
    const std::string_view data = std::string_view(tag).substr(TagHeaderSize, dataSize);
    const uint64_t tagAt = m_at;
    m_at += TagHeaderSize + dataSize + TagEndSize;

    if (type & 0x20)
        return Failure::Error("the movie is encrypted");
    const auto skip = [&](size_t n) {
        p.dataAt += n;
        p.size -= uint32_t(n);
        p.head = std::string(data.substr(n, std::min<size_t>(4, data.size() - n)));
    };
    if ((type & 0x1F) == uint8_t(FlvTagType::Video) && dataSize > 0) {
        const auto first = static_cast<unsigned char>(data[0]);
        const int codec = first & 0x0F, frameType = first >> 4;
        if (frameType == 5) // a command to the player, not a picture
            return true;
        if (m_videoCodec != 0 && m_videoCodec != codec)
            return Failure::Error("the movie's video changes its codec on the way");
        m_videoCodec = codec;
        if (codec != int(FlvVideoCodec::Avc))
            return true;
        if (dataSize < FlvAvcHeadSize)
            return Damaged("an H.264 packet at " + std::to_string(tagAt) + " is too short");
        const auto packetType = static_cast<unsigned char>(data[1]);
        const auto composition = uint32_t(BigEndian(data, 2, 3));
        p.showMs = int32_t(composition << 8) >> 8; // 24 bits, signed
        p.key = frameType == 1;
        p.kind = packetType == 0   ? FlvPacketKind::AvcConfiguration
                 : packetType == 1 ? FlvPacketKind::Picture
                 : packetType == 2 ? FlvPacketKind::AvcEnd
                                   : FlvPacketKind::Other;
        skip(FlvAvcHeadSize);
        return true;
    }
    if ((type & 0x1F) == uint8_t(FlvTagType::Audio) && dataSize > 0) {
        const int codec = static_cast<unsigned char>(data[0]) >> 4;
        const FlvSoundFormat format =
            codec == int(FlvSoundCodec::Aac) ? FlvSoundFormat::Aac
            : codec == int(FlvSoundCodec::Mp3) || codec == int(FlvSoundCodec::Mp3At8kHz)
                ? FlvSoundFormat::Mp3
                : FlvSoundFormat::Other;
        if (m_soundCodec >= 0 && m_sound != format)
            return Failure::Error("the movie's sound changes its codec on the way");
        m_soundCodec = codec;
        m_sound = format;
        if (format == FlvSoundFormat::Aac) {
            if (dataSize < 2)
                return Damaged("an AAC packet at " + std::to_string(tagAt) + " is too short");
            p.kind = data[1] == 0 ? FlvPacketKind::AacConfiguration : FlvPacketKind::Sound;
            skip(2);
        } else if (format == FlvSoundFormat::Mp3) {
            p.kind = FlvPacketKind::Sound;
            skip(1);
        }
        return true;
    }
    return true;
}

Outcome<std::string> FlvReader::data(const FlvPacket& p) const {
    if (p.size > MostConfigurationBytes)
        return Damaged("a decoder configuration is too large");
    std::string bytes = m_read(p.dataAt, p.size);
    if (bytes.size() != p.size)
        return Failure::Error("the movie could not be read");
    return bytes;
}

bool ReadMp3Frame(std::string_view h, Mp3Frame& f) {
    if (h.size() < 4)
        return false;
    const auto b1 = static_cast<unsigned char>(h[1]), b2 = static_cast<unsigned char>(h[2]),
               b3 = static_cast<unsigned char>(h[3]);
    if (static_cast<unsigned char>(h[0]) != 0xFF || (b1 & 0xE0) != 0xE0)
        return false;
    const int version = (b1 >> 3) & 3; // 0: MPEG-2.5, 2: MPEG-2, 3: MPEG-1
    const int layer = (b1 >> 1) & 3;   // 1: layer III
    const int rateIndex = (b2 >> 2) & 3;
    if (version == 1 || layer != 1 || rateIndex == 3)
        return false;
    static constexpr int Rates[] = {44100, 48000, 32000};
    f.mpeg1 = version == 3;
    f.sampleRate = Rates[rateIndex] / (version == 3 ? 1 : version == 2 ? 2 : 4);
    f.channels = (b3 >> 6) == 3 ? 1 : 2;
    f.samples = f.mpeg1 ? 1152 : 576;
    return true;
}

namespace {

// The bits of a NAL unit with its emulation prevention bytes removed, read as Exp-Golomb codes.
class Bits {
public:
    explicit Bits(std::string_view nal) {
        int zeros = 0;
        for (const char c : nal) {
            if (zeros >= 2 && c == 3) {
                zeros = 0;
                continue;
            }
            zeros = c == 0 ? zeros + 1 : 0;
            m_bytes += c;
        }
    }
    bool failed() const { return m_failed; }
    uint32_t bits(int n) {
        uint32_t v = 0;
        for (int i = 0; i < n; ++i) {
            if (m_at >= m_bytes.size() * 8) {
                m_failed = true;
                return 0;
            }
            v = v << 1 | ((static_cast<unsigned char>(m_bytes[m_at / 8]) >> (7 - m_at % 8)) & 1);
            ++m_at;
        }
        return v;
    }
    uint32_t ue() {
        int zeros = 0;
        while (bits(1) == 0 && !m_failed)
            if (++zeros > 31) {
                m_failed = true;
                return 0;
            }
        return zeros == 0 ? 0 : (uint32_t(1) << zeros) - 1 + bits(zeros);
    }
    int32_t se() {
        const uint32_t v = ue();
        return v & 1 ? int32_t((v + 1) / 2) : -int32_t(v / 2);
    }

private:
    std::string m_bytes;
    size_t m_at = 0;
    bool m_failed = false;
};

void SkipScalingList(Bits& b, int size) {
    int last = 8, next = 8;
    for (int j = 0; j < size && !b.failed(); ++j) {
        // A real delta lies within -128..127; a damaged one of up to 31 bits is taken modulo
        // 256 first, so that the sum cannot overflow.
        if (next != 0)
            next = (last + b.se() % 256 + 512) % 256;
        last = next == 0 ? last : next;
    }
}

} // namespace

bool ReadAvcFacts(std::string_view c, AvcFacts& f) {
    // The record: version, profile, compatibility, level, length size, then the count of
    // sequence parameter sets and the first one with its 16-bit length.
    if (c.size() < 8 || c[0] != 1 || (static_cast<unsigned char>(c[5]) & 0x1F) == 0)
        return false;
    const size_t length = size_t(BigEndian(c, 6, 2));
    if (length < 4 || c.size() - 8 < length)
        return false;
    Bits b(c.substr(9, length - 1)); // past the NAL unit header
    f.profile = int(b.bits(8));
    b.bits(16); // constraint flags, level
    b.ue();     // id
    if (f.profile == 100 || f.profile == 110 || f.profile == 122 || f.profile == 244 ||
        f.profile == 44 || f.profile == 83 || f.profile == 86 || f.profile == 118 ||
        f.profile == 128 || f.profile == 138 || f.profile == 139 || f.profile == 134 ||
        f.profile == 135) {
        // A chroma format above 3 or a depth above 14 bits is no real stream: refused.
        const uint32_t chroma = b.ue();
        if (chroma > 3)
            return false;
        f.chromaFormat = int(chroma);
        if (f.chromaFormat == 3)
            b.bits(1);
        const uint32_t depth = b.ue();
        if (depth > 6)
            return false;
        f.bitDepth = 8 + int(depth);
        b.ue(); // chroma bit depth
        b.bits(1);
        if (b.bits(1))
            for (int i = 0; i < (f.chromaFormat != 3 ? 8 : 12) && !b.failed(); ++i)
                if (b.bits(1))
                    SkipScalingList(b, i < 6 ? 16 : 64);
    }
    b.ue(); // log2 of the largest frame number
    const uint32_t pocType = b.ue();
    if (pocType == 0) {
        b.ue();
    } else if (pocType == 1) {
        b.bits(1);
        b.se();
        b.se();
        const uint32_t cycle = b.ue();
        for (uint32_t i = 0; i < cycle && i < 256 && !b.failed(); ++i)
            b.se();
    }
    b.ue(); // reference frames
    b.bits(1);
    const uint32_t widthMbs = b.ue() + 1, heightUnits = b.ue() + 1;
    const bool frames = b.bits(1);
    if (!frames)
        b.bits(1);
    b.bits(1);
    uint32_t crop[4] = {0, 0, 0, 0};
    if (b.bits(1))
        for (uint32_t& v : crop)
            v = b.ue();
    if (b.failed() || widthMbs > 1024 || heightUnits > 1024)
        return false;
    // In 64 bits: a damaged crop may name billions of pixels.
    const int64_t cropX = f.chromaFormat == 1 || f.chromaFormat == 2 ? 2 : 1;
    const int64_t cropY = (f.chromaFormat == 1 ? 2 : 1) * (frames ? 1 : 2);
    const int64_t width = int64_t(widthMbs) * 16 - cropX * (int64_t(crop[0]) + crop[1]);
    const int64_t height =
        int64_t(heightUnits) * 16 * (frames ? 1 : 2) - cropY * (int64_t(crop[2]) + crop[3]);
    if (width <= 0 || height <= 0)
        return false;
    f.width = int(width);
    f.height = int(height);
    // The video usability information: aspect ratio, overscan, then the signal type with the
    // range and, where it is described, the colour primaries, transfer and matrix.
    if (b.bits(1)) {
        if (b.bits(1) && b.bits(8) == 255)
            b.bits(32); // the aspect ratio as two numbers
        if (b.bits(1))
            b.bits(1); // overscan
        if (b.bits(1)) {
            b.bits(3); // video format
            const bool fullRange = b.bits(1);
            int matrix = 2;
            if (b.bits(1)) {
                b.bits(16); // primaries, transfer
                matrix = int(b.bits(8));
            }
            if (!b.failed()) {
                f.fullRange = fullRange;
                f.matrix = matrix;
            }
        }
    }
    return true;
}

std::string AvcNotPlayable(const AvcFacts& f) {
    if (f.bitDepth != 8)
        return std::to_string(f.bitDepth) + "-bit H.264";
    if (f.chromaFormat == 2)
        return "H.264 with 4:2:2 colour";
    if (f.chromaFormat == 3)
        return "H.264 with 4:4:4 colour";
    return {};
}

} // namespace veltrona::moviefile
