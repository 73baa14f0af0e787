// libFuzzer target for viewswitch's movie head: any movie bytes, read the way the folder survey
// reads them (an FLV's first megabyte, an MP4's index), must give a head without a fault that
// holds only what the window and the pages can show.
#include "FuzzCheck.h"
#include "moviefile/IsoBoxes.h"
#include "viewswitch/MovieHead.h"

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

using namespace veltrona;
using namespace veltrona::html5;

namespace {

constexpr size_t HeadBytes = 1 << 20;

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view file(reinterpret_cast<const char*>(data), size);
    MovieHead head;
    switch (moviefile::MovieKindOf(file.substr(0, moviefile::MovieKindBytes))) {
    case Container::Flv:
        head = ReadFlvHead(file.substr(0, HeadBytes));
        // An FLV whose header is damaged is no movie at all.
        CHECK(head.container == Container::Flv || head.container == Container::Unknown);
        CHECK(head.rotation == 0 && head.commonProfile);
        CHECK(head.spherical.projection == moviefile::Projection::NotMarked);
        // The size comes from onMetaData whole or not at all.
        CHECK((head.width == 0) == (head.height == 0));
        break;
    case Container::Mp4: {
        const moviefile::ReadAt read = [file](uint64_t at, size_t n) {
            return at < file.size() ? std::string(file.substr(at, n)) : std::string();
        };
        const std::optional<std::string> moov = moviefile::ReadMovieIndex(read, file.size());
        if (!moov)
            return 0;
        head = ReadMp4Moov(*moov);
        CHECK(head.container == Container::Mp4);
        // Whole degrees of a turn, whatever the matrix.
        CHECK(head.rotation >= 0 && head.rotation < 360);
        CHECK(head.commonProfile || head.video == VideoCodec::H264);
        break;
    }
    case Container::Unknown:
        return 0;
    }
    CHECK(head.width >= 0 && head.height >= 0);
    CHECK(!CodecName(head.video).empty() && !CodecName(head.audio).empty());
    return 0;
}
