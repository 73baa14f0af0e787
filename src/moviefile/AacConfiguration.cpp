/*
 * Decodes the leading fields of an AAC AudioSpecificConfig: object type, core sample rate and
 * channel count, then either the extension rate for explicit high-efficiency AAC or the frame
 * length flag for the listed types.
 */
#include "AacConfiguration.h"

#include <iterator>

namespace veltrona::moviefile {

AacConfiguration ReadAacConfiguration(std::string_view config) {
    static constexpr int Rates[] = {96000, 88200, 64000, 48000, 44100, 32000, 24000,
                                    22050, 16000, 12000, 11025, 8000,  7350};
    // The fields read here fit in the first eight bytes.
    uint64_t bits = 0;
    // The first eight bytes form one big-endian 64-bit word, zero-filled past the end of a short
    // config; take reads n bits from its top down. For bytes 0x12 0x10 this gives type 2, rate
    // index 4 (44100), 2 channels, flag 0 (1024 samples), with 14 bits used.
    for (size_t i = 0; i < 8; ++i)
        bits = bits << 8 | (i < config.size() ? static_cast<unsigned char>(config[i]) : 0);
    size_t used = 0;
    const auto take = [&](int n) {
        used += size_t(n);
        return int((bits >> (64 - used)) & ((uint64_t(1) << n) - 1));
    };
    const auto rate = [&]() {
        const int index = take(4);
        // Index 15 escapes to a 24-bit explicit rate; indexes 13 and 14 give 0.
        return index == 15 ? take(24) : index < int(std::size(Rates)) ? Rates[index] : 0;
    };
    AacConfiguration c;
    c.objectType = take(5);
    if (c.objectType == 31)
        c.objectType = 32 + take(6);
    c.coreRate = rate();
    const int channels = take(4);
    // Configuration 7 is 7.1: eight channels.
    c.channels = channels >= 1 && channels <= 6 ? channels : channels == 7 ? 8 : 0;
    if (c.objectType == 5 || c.objectType == 29) {
        // Explicit high-efficiency AAC: frames of 2048 samples at the extension's rate.
        c.extensionRate = rate();
        c.frameSamples = 2048;
    } else if (c.objectType == 1 || c.objectType == 2 || c.objectType == 3 || c.objectType == 4 ||
               c.objectType == 6 || c.objectType == 7 || c.objectType == 17 ||
               (c.objectType >= 19 && c.objectType <= 23)) {
        c.frameSamples = take(1) ? 960 : 1024;
    }
    // Bits read past the config's end come from the zero fill, so complete is false when any were
    // used.
    c.complete = used <= config.size() * 8;
    return c;
}

} // namespace veltrona::moviefile
