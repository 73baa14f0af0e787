// Where a movie laid out here goes: whoever writes a repackaged movie receives it front to back,
// as bytes made here and as ranges of the source file to copy.
#pragma once

#include <cstdint>
#include <string_view>

namespace veltrona::moviefile {

// Receives a file front to back: bytes made here, and ranges of the source file to copy. Either
// returns false to stop.
class FileReceiver {
public:
    virtual ~FileReceiver() = default;
    virtual bool bytes(std::string_view bytes) = 0;
    virtual bool range(uint64_t offset, uint64_t size) = 0;
};

} // namespace veltrona::moviefile
