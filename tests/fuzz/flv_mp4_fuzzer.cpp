// libFuzzer target for the FLV reader and the FLV's MP4 layout: any FLV bytes must read without
// a fault, and a movie that is laid out must write exactly the bytes it measured, every range
// within the file, with an index that the MP4 reader takes.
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

void Stop(const char* why) {
    std::fprintf(stderr, "%s\n", why);
    std::abort();
}

struct Measure : FileReceiver {
    uint64_t fileSize = 0;
    uint64_t total = 0;
    std::string head;
    bool bytes(std::string_view bytes) override {
        total += bytes.size();
        head += bytes;
        return true;
    }
    bool range(uint64_t offset, uint64_t size) override {
        if (offset > fileSize || size > fileSize - offset)
            Stop("a range past the end of the file");
        total += size;
        return true;
    }
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view file(reinterpret_cast<const char*>(data), size);
    const ReadAt read = [file](uint64_t at, size_t n) {
        return at < file.size() ? std::string(file.substr(at, n)) : std::string();
    };
    const veltrona::Outcome<FlvToMp4> mp4 = FlvToMp4::Plan(read, file.size());
    if (!mp4 || !mp4->carried())
        return 0;
    Measure measure;
    measure.fileSize = file.size();
    mp4->write(measure);
    if (measure.total != mp4->size())
        Stop("the layout wrote another size than it measured");
    const std::optional<BoxPlace> moov =
        FindTopLevelBox([&measure](uint64_t at, size_t n) { return measure.head.substr(at, n); },
                        measure.head.size(), "moov");
    if (!moov)
        Stop("the MP4 has no index");
    const veltrona::Outcome<Mp4Movie> movie =
        ReadMp4Movie(std::string_view(measure.head).substr(moov->payloadAt, moov->payloadSize));
    if (!movie)
        Stop(("the MP4 reader does not take the index: " + movie.failure().reason()).c_str());
    return 0;
}
