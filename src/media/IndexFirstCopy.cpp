#include "IndexFirstCopy.h"

#include "moviefile/Mp4IndexFirst.h"
#include "moviefile/Mp4SampleTables.h"
#include "platform/FileAssembly.h"
#include "platform/ReadableFile.h"
#include "platform/StagedFile.h"

#include <algorithm>

namespace veltrona::media {

namespace {

// How much is copied between two words to the progress function (and chances to cancel).
constexpr uint64_t ProgressStep = 32ull << 20;

} // namespace

std::optional<std::string> CopyMp4IndexFirst(const std::filesystem::path& source,
                                             const std::filesystem::path& target,
                                             const ConversionProgress& progress) {
    const platform::ReadableFile in(source);
    if (in.fd() < 0)
        return std::nullopt;
    const moviefile::IndexFirstLayout layout = moviefile::LayOutIndexFirst(
        [&in](uint64_t at, size_t n) { return in.read(at, n); }, in.size());
    if (!layout.needed || !layout.failure.empty())
        return std::nullopt;
    // Only the movie every browser plays as it is (H.264, AAC or MP3 sound or none, samples in
    // the file): other sound is converted to AAC by GStreamer on the way.
    const moviefile::BoxHeader header = moviefile::ReadBoxHeader(layout.index, layout.index.size());
    if (!moviefile::ReadMp4Movie(std::string_view(layout.index).substr(header.headerSize)).movie)
        return std::nullopt;

    if (progress && !progress(0.0))
        return ConversionCancelled;
    platform::StagedFile output(target);
    if (output.fd() < 0)
        return output.failure();
    platform::FileAssembly file(in.fd(), output.fd());
    const uint64_t total = std::max<uint64_t>(in.size(), 1);
    for (const moviefile::Mp4Piece& piece : layout.pieces) {
        if (piece.index) {
            if (!file.append(layout.index))
                return "the MP4 could not be written: " + file.failure();
            continue;
        }
        for (uint64_t done = 0; done < piece.size;) {
            const uint64_t step = std::min(ProgressStep, piece.size - done);
            if (!file.appendRange(piece.offset + done, step))
                return "the MP4 could not be written: " + file.failure();
            done += step;
            // The last step is told after the file is complete.
            if (progress && !progress(std::min(0.99, double(file.appended()) / double(total))))
                return ConversionCancelled;
        }
    }
    if (!file.flush())
        return "the MP4 could not be written: " + file.failure();
    // A cancel at the very end still counts: the user said no before the file was placed.
    if (progress && !progress(1.0))
        return ConversionCancelled;
    return output.commit();
}

} // namespace veltrona::media
