#include "MovieKind.h"

namespace veltrona::moviefile {

MovieKind MovieKindOf(std::string_view b) {
    if (b.size() >= 3 && b.substr(0, 3) == "FLV")
        return MovieKind::Flv;
    // A file of the MP4 family starts with a box: 4 bytes of size, then its type.
    if (b.size() >= 8) {
        const std::string_view type = b.substr(4, 4);
        for (const char* t : {"ftyp", "moov", "mdat", "free", "skip", "wide", "pnot"})
            if (type == t)
                return MovieKind::Mp4;
    }
    return MovieKind::Unknown;
}

} // namespace veltrona::moviefile
