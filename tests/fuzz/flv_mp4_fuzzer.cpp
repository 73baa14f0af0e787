// libFuzzer target for the FLV's MP4 layout and its writing: any FLV bytes must lay out without a
// fault, and a movie that is laid out must write exactly the bytes it measured, every range within
// the FLV, into an MP4 whose index the MP4 reader takes and whose samples fill its media data.
#include "FuzzCheck.h"
#include "moviefile/FlvToMp4.h"
#include "moviefile/IsoBoxes.h"
#include "moviefile/Mp4SampleTables.h"

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

using namespace veltrona::moviefile;

namespace {

// Writes the MP4 into memory, copying the ranges from the FLV.
struct Memory : FileReceiver {
    std::string_view source;
    std::string mp4;
    bool bytes(std::string_view bytes) override {
        mp4 += bytes;
        return true;
    }
    bool range(uint64_t offset, uint64_t size) override {
        CHECK(offset <= source.size() && size <= source.size() - offset);
        mp4 += source.substr(offset, size);
        return true;
    }
};

// The bytes of a track's samples, each checked to lie within the media data.
uint64_t SampleBytes(const Mp4Track& track, const BoxPlace& media) {
    uint64_t total = 0;
    Mp4Samples samples(track);
    for (Mp4Sample sample; samples.next(sample);) {
        CHECK(sample.offset >= media.payloadAt &&
              sample.offset + sample.size <= media.payloadAt + media.payloadSize);
        total += sample.size;
    }
    return total;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view file(reinterpret_cast<const char*>(data), size);
    const ReadAt read = [file](uint64_t at, size_t n) {
        return at < file.size() ? std::string(file.substr(at, n)) : std::string();
    };
    const veltrona::Outcome<FlvToMp4> mp4 = FlvToMp4::Plan(read, file.size());
    if (!mp4) {
        CHECK(!mp4.failure().reason().empty());
        return 0;
    }
    if (!mp4->carried())
        return 0;
    Memory memory;
    memory.source = file;
    CHECK(mp4->write(memory));
    CHECK(memory.mp4.size() == mp4->size());

    const ReadAt readMp4 = [&memory](uint64_t at, size_t n) {
        return at < memory.mp4.size() ? memory.mp4.substr(at, n) : std::string();
    };
    const std::optional<BoxPlace> moov = FindTopLevelBox(readMp4, memory.mp4.size(), "moov");
    const std::optional<BoxPlace> mdat = FindTopLevelBox(readMp4, memory.mp4.size(), "mdat");
    CHECK(moov && mdat);
    CHECK(moov->payloadAt < mdat->payloadAt);
    CHECK(mdat->payloadAt + mdat->payloadSize == memory.mp4.size());
    const veltrona::Outcome<Mp4Movie> movie =
        ReadMp4Movie(std::string_view(memory.mp4).substr(moov->payloadAt, moov->payloadSize));
    if (!movie) {
        std::fprintf(stderr, "the MP4 reader does not take the index: %s\n",
                     movie.failure().reason().c_str());
        std::abort();
    }
    uint64_t samples = SampleBytes(movie->video.track, *mdat);
    if (movie->audio)
        samples += SampleBytes(movie->audio->track, *mdat);
    CHECK(samples == mdat->payloadSize);
    return 0;
}
