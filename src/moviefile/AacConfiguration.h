// What an AAC decoder configuration (the AudioSpecificConfig an MP4's esds box and an FLV's AAC
// sequence header both carry) says of the sound.
#pragma once

#include <cstdint>
#include <string_view>

namespace veltrona::moviefile {

struct AacConfiguration {
    int objectType = 0;
    int coreRate = 0;             // samples a second of the core stream; 0 when not named
    int channels = 0;             // 0 when the configuration leaves it to the stream
    int extensionRate = 0;        // explicit high-efficiency AAC: the rate heard; 0 otherwise
    uint32_t frameSamples = 1024; // samples one frame holds at the rate heard
    bool complete = false;        // the configuration holds every bit read for the above
};

AacConfiguration ReadAacConfiguration(std::string_view config);

} // namespace veltrona::moviefile
