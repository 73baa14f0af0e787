// libFuzzer target for the FLV reader: any FLV bytes must walk tag by tag without a fault, every
// packet within the file, and what it says of the sound, MP3 frames and H.264 configurations
// must be facts a player could have.
#include "FuzzCheck.h"
#include "moviefile/FlvReader.h"

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

using namespace veltrona::moviefile;

namespace {

void CheckConfiguration(const FlvReader& reader, const FlvPacket& packet) {
    const veltrona::Outcome<std::string> data = reader.data(packet);
    if (!data)
        return;
    CHECK(data->size() == packet.size);
    AvcFacts facts;
    if (packet.kind == FlvPacketKind::AvcConfiguration && ReadAvcFacts(*data, facts)) {
        CHECK(facts.width > 0 && facts.height > 0);
        CHECK(facts.chromaFormat >= 0 && facts.chromaFormat <= 3);
        CHECK(facts.bitDepth >= 8 && facts.bitDepth <= 14);
        // Nothing is reported as unplayable exactly when the depth is 8 bits and the chroma format
        // is 0 or 1.
        CHECK(AvcNotPlayable(facts).empty() == (facts.bitDepth == 8 && facts.chromaFormat <= 1));
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view file(reinterpret_cast<const char*>(data), size);
    // Reads past the end come back empty, and substr clips a read that runs over: asking for 5
    // bytes at offset 10 of a 12-byte file gives 2.
    FlvReader reader(
        [file](uint64_t at, size_t n) {
            return at < file.size() ? std::string(file.substr(at, n)) : std::string();
        },
        file.size());
    FlvPacket packet;
    for (;;) {
        // A failed Outcome ends the walk and must carry a reason; true means packet holds the next
        // tag, false means the tags ran out.
        const veltrona::Outcome<bool> more = reader.next(packet);
        if (!more) {
            CHECK(!more.failure().reason().empty());
            break;
        }
        if (!*more)
            break;
        // Comparing size with file.size() - dataAt only after dataAt is checked keeps the sum from
        // overflowing.
        CHECK(packet.dataAt <= file.size() && packet.size <= file.size() - packet.dataAt);
        CHECK(packet.head.size() <= 4 && packet.head.size() <= packet.size);
        // The head is a copy of the payload's first bytes, at most four.
        CHECK(file.substr(packet.dataAt, packet.head.size()) == packet.head);
        if (packet.kind == FlvPacketKind::AvcConfiguration ||
            packet.kind == FlvPacketKind::AacConfiguration)
            CheckConfiguration(reader, packet);
        Mp3Frame frame;
        if (packet.kind == FlvPacketKind::Sound && reader.soundFormat() == FlvSoundFormat::Mp3 &&
            ReadMp3Frame(packet.head, frame)) {
            CHECK(frame.sampleRate >= 8000 && frame.sampleRate <= 48000);
            CHECK(frame.channels == 1 || frame.channels == 2);
            // An MPEG-1 frame holds 1152 samples, the other versions 576.
            CHECK(frame.samples == (frame.mpeg1 ? 1152 : 576));
        }
    }
    return 0;
}
