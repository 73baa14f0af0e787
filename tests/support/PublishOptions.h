// The options a publish test starts from, and the values a publish derives from them, for the
// tests that publish a folder (integration and rendition tests).
#pragma once

#include "options/OptionSet.h"
#include "publish/PublishValues.h"

#include <QString>

namespace veltrona::test {

// The program's start values with a player target and a window size (list positions).
inline OptionSet Options(int target, int size) {
    OptionSet o = StartOptions("/home/u");
    o.flashPlayer = target;
    o.windowSize = size;
    return o;
}

inline PublishValues Values(const OptionSet& o, const QString& movie, const QString& page) {
    return DerivePublishValues(o, movie.toStdString(), page.toStdString());
}

} // namespace veltrona::test
