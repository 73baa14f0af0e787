// Which kind of movie file a file is, told from its first bytes: an FLV, or a file of the MP4
// family (MP4, F4V, MOV), which starts with a box.
#pragma once

#include <filesystem>
#include <string_view>

namespace veltrona::moviefile {

enum class MovieKind { Unknown, Flv, Mp4 };

// From the file's first bytes (8 are enough).
MovieKind MovieKindOf(std::string_view firstBytes);
// From the file itself; Unknown when it cannot be read.
MovieKind MovieKindOfFile(const std::filesystem::path& file);

} // namespace veltrona::moviefile
