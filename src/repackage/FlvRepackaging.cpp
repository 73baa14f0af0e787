/*
 * Makes an FLV from an MP4 or F4V by reading its index, planning the FLV with Mp4ToFlv and writing
 * it through WriteAssembled. Each test before the write chooses an outcome. A movie this path
 * cannot read goes to the conversion, and H.264 that players cannot decode needs encoding. MP3 at
 * 8 kHz and a plan that is not intact are refused as errors.
 */
#include "FlvRepackaging.h"

#include "AssembledOutput.h"
#include "moviefile/FlvReader.h"
#include "moviefile/IsoBoxes.h"
#include "moviefile/Mp4SampleTables.h"
#include "moviefile/Mp4ToFlv.h"
#include "platform/ReadableFile.h"

namespace veltrona::repackage {

Outcome<Repackaged> RepackageMp4AsFlv(const std::filesystem::path& source,
                                      const std::filesystem::path& target,
                                      const Progress& progress) {
    const platform::ReadableFile in(source);
    // An unreadable source is not an error here; it is left to the conversion like any movie this
    // path cannot take.
    if (in.fd() < 0)
        return Repackaged::LeftForConversion;
    const std::optional<std::string> moov = moviefile::ReadMovieIndex(in.reader(), in.size());
    if (!moov)
        return Repackaged::LeftForConversion;
    Outcome<moviefile::Mp4Movie> movie = moviefile::ReadMp4Movie(*moov);
    if (!movie)
        return Repackaged::LeftForConversion;
    if (!PlayersDecode(movie->video.avcConfig))
        return Repackaged::NeedsEncoding;
    // MP3 sound is flagged in every FLV tag as its frames say, not as the sample entry does
    // (which often names two channels for a mono movie).
    if (std::optional<moviefile::Mp4Audio>& audio = movie->audio;
        audio && audio->codec == moviefile::Mp4AudioCodec::Mp3) {
        moviefile::Mp4Samples samples(audio->track);
        moviefile::Mp4Sample first;
        moviefile::Mp3Frame frame;
        // Four bytes at the first sample's offset are read as an MP3 frame header; when there is
        // no sample or the bytes are not a header, the sample entry's rate and channels stay.
        if (samples.next(first) && moviefile::ReadMp3Frame(in.read(first.offset, 4), frame)) {
            audio->sampleRate = frame.sampleRate;
            audio->channels = frame.channels;
        }
        // Tested after the override, so this is the frame's rate whenever a frame header was read.
        if (audio->sampleRate == 8000)
            return Failure::Error("the movie's sound is MP3 at 8 kHz, which Flash players do not "
                                  "play from an FLV: convert the sound to AAC, or to MP3 at 11, "
                                  "22 or 44 kHz, first");
    }
    const moviefile::Mp4ToFlv flv(*movie, in.size());
    if (flv.needsEncoding())
        return Repackaged::NeedsEncoding;
    if (!flv.carried())
        return Repackaged::LeftForConversion;
    if (!flv.intact())
        return flv.intact().failure();
    // The planned FLV size is the total that the progress counts against.
    Done written = WriteAssembled(in, target, flv.size(), progress, "FLV",
                                  [&flv](AssembledOutput& out) { return flv.write(out); });
    if (!written)
        return std::move(written).takeFailure();
    return Repackaged::Written;
}

} // namespace veltrona::repackage
