// Which kind of movie file a file is, told from its first bytes: an FLV, or a file of the MP4
// family (MP4, F4V, MOV), which starts with a box. The caller reads the bytes (the platform's
// ReadFileStart).
#pragma once

#include <cstddef>
#include <string_view>

namespace veltrona::moviefile {

enum class MovieKind { Unknown, Flv, Mp4 };

// The bytes a kind is told from: the file's first ones.
inline constexpr size_t MovieKindBytes = 8;

// From the file's first bytes (MovieKindBytes are enough).
MovieKind MovieKindOf(std::string_view firstBytes);

} // namespace veltrona::moviefile
