#include "IndexFirstCopy.h"

#include "AssembledOutput.h"
#include "moviefile/FlvReader.h"
#include "moviefile/Mp4IndexFirst.h"
#include "moviefile/Mp4SampleTables.h"
#include "platform/ReadableFile.h"

namespace veltrona::repackage {

Outcome<Repackaged> CopyMp4IndexFirst(const std::filesystem::path& source,
                                      const std::filesystem::path& target,
                                      const Progress& progress) {
    const platform::ReadableFile in(source);
    if (in.fd() < 0)
        return Repackaged::LeftForConversion;
    const Outcome<moviefile::IndexFirstLayout> laidOut =
        moviefile::LayOutIndexFirst(in.reader(), in.size());
    if (!laidOut || !laidOut->needed)
        return Repackaged::LeftForConversion;
    const moviefile::IndexFirstLayout& layout = *laidOut;
    // Only the movie every browser plays as it is (H.264, AAC or MP3 sound or none, samples in
    // the file): other sound is converted to AAC by GStreamer on the way.
    const moviefile::BoxHeader header = moviefile::ReadBoxHeader(layout.index, layout.index.size());
    const Outcome<moviefile::Mp4Movie> movie =
        moviefile::ReadMp4Movie(std::string_view(layout.index).substr(header.headerSize));
    if (!movie)
        return Repackaged::LeftForConversion;
    if (!PlayersDecode(movie->video.avcConfig))
        return Repackaged::NeedsEncoding;
    Done written =
        WriteAssembled(in, target, in.size(), progress, "MP4", [&layout](AssembledOutput& out) {
            for (const moviefile::Mp4Piece& piece : layout.pieces)
                if (!(piece.index ? out.bytes(layout.index) : out.range(piece.offset, piece.size)))
                    return false;
            return true;
        });
    if (!written)
        return std::move(written).takeFailure();
    return Repackaged::Written;
}

} // namespace veltrona::repackage
