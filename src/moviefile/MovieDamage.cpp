/*
 * Tells damage from an FLV's tag headers, or from whether an MP4 holds a findable moov. FlvDamage
 * skips the FLV header by its stated size, then walks tags by their 24-bit data sizes up to the
 * first picture. From there it may hand over to FlvDamageAfter to check every remaining tag. Only
 * tag headers and at most two data bytes are read, through the ReadAt callback.
 */
#include "MovieDamage.h"

#include "MovieKind.h"

#include <algorithm>

namespace veltrona::moviefile {

namespace {

constexpr int FlvAudioTag = 8;
constexpr int FlvVideoTag = 9;
constexpr int FlvScriptTag = 18;
constexpr size_t FlvTagHeaderSize = 11;
// Each tag is an 11-byte header, its data, then this 4-byte size: with 100 bytes of data, the next
// tag starts 115 bytes on.
constexpr size_t FlvTagEndSize = 4; // the size of the tag before, after each tag

// Whether a whole video tag's data is a picture: not a command frame (frame type 5), and for
// H.264 not its decoder configuration (packet type 0) but a frame (packet type 1).
bool IsPicture(std::string_view data) {
    if (data.empty())
        return false;
    const unsigned head = static_cast<unsigned char>(data[0]);
    // The first byte's high nibble is the frame type.
    if ((head >> 4) == 5)
        return false;
    // Codec 7 is H.264, whose second byte gives the packet type.
    if ((head & 0x0F) == 7)
        return data.size() > 1 && data[1] == 1;
    return true;
}

MovieDamageFound CutOff(const char* where) {
    return {MovieDamage::CutOff,
            std::string("The movie is cut off or damaged: the file ends ") + where + "."};
}

// Every tag from the one at `at` to the end of the file: each of a type an FLV carries and whole.
MovieDamageFound FlvDamageAfter(const ReadAt& read, uint64_t fileSize, uint64_t at) {
    while (at < fileSize) {
        const std::string tag = read(at, FlvTagHeaderSize);
        if (tag.size() < FlvTagHeaderSize)
            return CutOff("inside the header of a part");
        // Only the low 5 bits give the type.
        const unsigned type = static_cast<unsigned char>(tag[0]) & 0x1F;
        if (type != FlvAudioTag && type != FlvVideoTag && type != FlvScriptTag)
            return {MovieDamage::Damaged, "The movie is damaged: the part at byte " +
                                              std::to_string(at) + " is none that an FLV holds."};
        const uint64_t dataSize = BigEndian(tag, 1, 3);
        // The trailing 4 bytes are not required, so a file ending right after a tag's data passes.
        if (at + FlvTagHeaderSize + dataSize > fileSize)
            return CutOff("in the middle of its data");
        at += FlvTagHeaderSize + dataSize + FlvTagEndSize;
    }
    return {};
}

MovieDamageFound FlvDamage(const ReadAt& read, uint64_t fileSize, FlvFollowed followed) {
    const std::string head = read(0, 9);
    if (head.size() < 9)
        return CutOff("inside its FLV header");
    // Bytes 5 to 8 give the header's size, after which the first 4-byte size field is skipped.
    uint64_t at = BigEndian(head, 5, 4) + FlvTagEndSize;
    // If MostTagsFollowed tags pass without a picture, no damage is reported.
    for (int tags = 0; tags < MostTagsFollowed; ++tags) {
        if (at >= fileSize) {
            if (tags == 0)
                return {MovieDamage::Empty,
                        "The file holds no movie: nothing follows its FLV header."};
            return {MovieDamage::NoPicture, "The file holds no picture, only sound or data."};
        }
        const std::string tag = read(at, FlvTagHeaderSize);
        if (tag.size() < FlvTagHeaderSize)
            return CutOff("inside the header of a part, before its first picture");
        const uint64_t dataSize = BigEndian(tag, 1, 3);
        if (at + FlvTagHeaderSize + dataSize > fileSize)
            return CutOff("in the middle of its data, before its first whole picture");
        if ((static_cast<unsigned char>(tag[0]) & 0x1F) == FlvVideoTag &&
            IsPicture(read(at + FlvTagHeaderSize, std::min<uint64_t>(dataSize, 2))))
            return followed == FlvFollowed::ToTheEnd ? FlvDamageAfter(read, fileSize, at)
                                                     : MovieDamageFound{};
        at += FlvTagHeaderSize + dataSize + FlvTagEndSize;
    }
    return {};
}

} // namespace

MovieDamageFound FindMovieDamage(const ReadAt& read, uint64_t fileSize, FlvFollowed followed) {
    switch (MovieKindOf(read(0, 8))) {
    case MovieKind::Flv:
        return FlvDamage(read, fileSize, followed);
    case MovieKind::Mp4:
        // Only finding moov through whole headers is checked, not its contents.
        if (!FindTopLevelBox(read, fileSize, "moov"))
            return CutOff("before its index (the moov box) is whole");
        return {};
    case MovieKind::Unknown:
        break;
    }
    return {};
}

} // namespace veltrona::moviefile
