// libFuzzer target for the MP4 sample tables and their FLV layout: any moov bytes must read
// without a fault, and a movie that is taken must lay out exactly the bytes it measured, every
// range within the file it was checked against.
#include "moviefile/Mp4SampleTables.h"
#include "moviefile/Mp4ToFlv.h"

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string_view>

using namespace veltrona::moviefile;

namespace {

constexpr uint64_t FileSize = 1 << 16;

struct Measure : FileReceiver {
    uint64_t total = 0;
    bool bytes(std::string_view bytes) override {
        total += bytes.size();
        return true;
    }
    bool range(uint64_t offset, uint64_t size) override {
        if (offset > FileSize || size > FileSize - offset) {
            std::fprintf(stderr, "a range past the end of the file\n");
            std::abort();
        }
        total += size;
        return true;
    }
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view moov(reinterpret_cast<const char*>(data), size);
    const veltrona::Outcome<Mp4Movie> movie = ReadMp4Movie(moov);
    if (!movie)
        return 0;
    const Mp4ToFlv flv(*movie, FileSize);
    if (!flv.intact() || !flv.carried())
        return 0;
    Measure measure;
    flv.write(measure);
    if (measure.total != flv.size()) {
        std::fprintf(stderr, "the layout wrote another size than it measured\n");
        std::abort();
    }
    return 0;
}
