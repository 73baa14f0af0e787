// An MP4 (or F4V) whose index, the "moov" box, comes after its media data, laid out anew with
// the index first, so that a browser can start playing after the first bytes even from a
// server that does not answer byte ranges. Nothing is decoded or re-encoded: the boxes are
// copied in another order and the index's chunk offsets (stco, co64) moved by the index's size.
#pragma once

#include "IsoBoxes.h"
#include "outcome/Outcome.h"

#include <cstdint>
#include <string>
#include <vector>

namespace veltrona::moviefile {

// One piece of the new file: a range of the source's bytes, or (index) the new index box.
struct Mp4Piece {
    bool index = false;
    uint64_t offset = 0; // in the source
    uint64_t size = 0;
};

struct IndexFirstLayout {
    // False when the file needs no change: its index already comes before its media data, or it
    // has no index or no media data box at the top level.
    bool needed = false;
    std::string index;            // the whole "moov" box, header included, with its offsets moved
    std::vector<Mp4Piece> pieces; // as long as the source, together
};

// Reads the top-level box headers of a file of fileSize bytes and, when the index comes after
// the media data, the index; plans the file with the index in front of the first media data box
// and every other box in its own order. Offsets into boxes after the index stay as they are,
// since the new file is as long as the source. Fails, saying why, when the file cannot be laid
// out anew (a damaged box, an index too large to read, a chunk offset that would no longer fit
// its 32 bits).
Outcome<IndexFirstLayout> LayOutIndexFirst(const ReadAt& read, uint64_t fileSize);

} // namespace veltrona::moviefile
