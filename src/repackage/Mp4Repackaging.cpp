/*
 * Makes an MP4 from an FLV through one shared routine, which the two public entry points call with
 * a different forEncoding flag. It also decides whether an H.264 configuration is one that players
 * decode.
 */
#include "Mp4Repackaging.h"

#include "AssembledOutput.h"
#include "moviefile/FlvReader.h"
#include "moviefile/FlvToMp4.h"
#include "platform/ReadableFile.h"

namespace veltrona::repackage {

namespace {

Outcome<Repackaged> WriteFlvAsMp4(const std::filesystem::path& source,
                                  const std::filesystem::path& target, const Progress& progress,
                                  bool forEncoding) {
    const platform::ReadableFile in(source);
    // Unlike the MP4-to-FLV path, an unreadable source is an error that names the source path.
    if (in.fd() < 0)
        return Failure::Error("the movie cannot be read: " + in.opened().failure().reason(),
                              source.string());
    Outcome<moviefile::FlvToMp4> mp4 = moviefile::FlvToMp4::Plan(in.reader(), in.size());
    if (!mp4)
        return std::move(mp4).takeFailure().about(source.string());
    // With forEncoding set, H.264 that needs encoding is still laid out as an MP4, for the
    // conversion to read.
    if (mp4->needsEncoding() && !forEncoding)
        return Repackaged::NeedsEncoding;
    // A plan that cannot be laid out is left to the conversion, with nothing written.
    if (!mp4->laidOut())
        return Repackaged::LeftForConversion;
    Done written = WriteAssembled(in, target, mp4->size(), progress, "MP4",
                                  [&mp4](AssembledOutput& out) { return mp4->write(out); });
    if (!written)
        return std::move(written).takeFailure();
    return Repackaged::Written;
}

} // namespace

Outcome<Repackaged> RepackageFlvAsMp4(const std::filesystem::path& source,
                                      const std::filesystem::path& target,
                                      const Progress& progress) {
    return WriteFlvAsMp4(source, target, progress, false);
}

Outcome<Repackaged> LayOutFlvAsMp4ForEncoding(const std::filesystem::path& source,
                                              const std::filesystem::path& target,
                                              const Progress& progress) {
    return WriteFlvAsMp4(source, target, progress, true);
}

bool PlayersDecode(std::string_view avcConfig) {
    moviefile::AvcFacts facts;
    // A configuration that cannot be read counts as playable; only readable facts for which
    // AvcNotPlayable returns something send the movie to encoding.
    return !moviefile::ReadAvcFacts(avcConfig, facts) || moviefile::AvcNotPlayable(facts).empty();
}

} // namespace veltrona::repackage
