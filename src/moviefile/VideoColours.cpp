/*
 * Finds an H.264 movie's decoder configuration, either through its FLV tags or through its MP4
 * movie index, and reads colour facts from it through ReadAvcFacts and ColoursOf.
 * ReadVideoColoursOfFile sniffs the file's leading bytes to choose the path. Each path gives
 * nothing as soon as it meets a failure, another codec or the end of what it reads.
 */
#include "VideoColours.h"

#include "MovieKind.h"
#include "Mp4SampleTables.h"

namespace veltrona::moviefile {

namespace {

// Matrix codes as H.264 writes them: 1 names BT.709, and 2 names none.
constexpr int MatrixBt709 = 1;
constexpr int MatrixUnnamed = 2;

// The FLV tags read before giving up: the decoder configuration comes before the first picture.
constexpr int MostTagsRead = 1000;

std::optional<VideoColours> ColoursOfConfig(std::string_view avcConfig) {
    AvcFacts facts;
    if (!ReadAvcFacts(avcConfig, facts))
        return std::nullopt;
    return ColoursOf(facts);
}

std::optional<VideoColours> FlvColours(const ReadAt& read, uint64_t fileSize) {
    FlvReader reader(read, fileSize);
    FlvPacket packet;
    for (int tags = 0; tags < MostTagsRead; ++tags) {
        // A failure here is also video other than H.264.
        const Outcome<bool> more = reader.next(packet);
        // A picture before any configuration, a read failure and the end of the file each end the
        // search with nothing.
        if (!more || !*more || packet.kind == FlvPacketKind::Picture)
            return std::nullopt;
        if (packet.kind == FlvPacketKind::AvcConfiguration) {
            const Outcome<std::string> config = reader.data(packet);
            return config ? ColoursOfConfig(*config) : std::nullopt;
        }
    }
    return std::nullopt;
}

std::optional<VideoColours> Mp4Colours(const ReadAt& read, uint64_t fileSize) {
    const std::optional<std::string> moov = ReadMovieIndex(read, fileSize);
    if (!moov)
        return std::nullopt;
    for (const Mp4TrackKind& track : ReadMp4TrackKinds(*moov))
        if (track.handler == "vide")
            return track.avcConfig.empty() ? std::nullopt : ColoursOfConfig(track.avcConfig);
    return std::nullopt;
}

} // namespace

VideoColours ColoursOf(const AvcFacts& facts) {
    const bool bt709 =
        facts.matrix == MatrixBt709 || (facts.matrix == MatrixUnnamed && facts.height >= HdRows);
    return {bt709 ? ColourMatrix::Bt709 : ColourMatrix::Bt601, facts.fullRange};
}

std::optional<VideoColours> ReadVideoColoursOfFile(const ReadAt& read, uint64_t fileSize) {
    switch (MovieKindOf(read(0, MovieKindBytes))) {
    case MovieKind::Flv:
        return FlvColours(read, fileSize);
    case MovieKind::Mp4:
        return Mp4Colours(read, fileSize);
    default:
        return std::nullopt;
    }
}

} // namespace veltrona::moviefile
