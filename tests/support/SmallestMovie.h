// The smallest FLV that holds a picture, for tests that publish without decoding anything: its
// header and one Sorenson Spark key frame of two bytes, then, to make it as large as asked, one
// data tag of filler.
#pragma once

#include <QByteArray>
#include <QtGlobal>

namespace veltrona::test {

// size: 30, or at least 45 (the picture, then a tag of 11 + filler + 4 bytes).
inline QByteArray SmallestFlv(qsizetype size = 30) {
    QByteArray flv("FLV\x01\x01\0\0\0\x09\0\0\0\0" // header, no tag before
                   "\x09\0\0\x02\0\0\0\0\0\0\0"    // a video tag of 2 bytes at 0 ms
                   "\x12\0"                        // a Sorenson Spark key frame
                   "\0\0\0\x0D",                   // the size of the tag
                   30);
    const qsizetype filler = size - flv.size() - 15;
    Q_ASSERT(size == flv.size() || filler >= 0);
    if (filler < 0)
        return flv;
    const auto byte = [](qsizetype v) { return char(v & 0xFF); };
    flv += QByteArray(1, '\x12') + byte(filler >> 16) + byte(filler >> 8) + byte(filler) +
           QByteArray(7, '\0') + QByteArray(filler, 't') + byte((filler + 11) >> 24) +
           byte((filler + 11) >> 16) + byte((filler + 11) >> 8) + byte(filler + 11);
    return flv;
}

} // namespace veltrona::test
