#include "FlvRepackaging.h"

#include "AssembledOutput.h"
#include "moviefile/FlvReader.h"
#include "moviefile/IsoBoxes.h"
#include "moviefile/Mp4SampleTables.h"
#include "moviefile/Mp4ToFlv.h"
#include "platform/ReadableFile.h"

namespace veltrona::repackage {

namespace {

// Hands the FLV to the assembled output.
class Writer : public moviefile::FlvReceiver {
public:
    explicit Writer(AssembledOutput& out) : m_out(out) {}

    bool bytes(std::string_view bytes) override { return m_out.bytes(bytes); }
    bool range(uint64_t offset, uint32_t size) override { return m_out.range(offset, size); }

private:
    AssembledOutput& m_out;
};

} // namespace

Outcome<Repackaged> RepackageMp4AsFlv(const std::filesystem::path& source,
                                      const std::filesystem::path& target,
                                      const Progress& progress) {
    const platform::ReadableFile in(source);
    if (in.fd() < 0)
        return Repackaged::LeftForConversion;
    const std::optional<std::string> moov = moviefile::ReadMovieIndex(
        [&in](uint64_t at, size_t n) { return in.read(at, n); }, in.size());
    if (!moov)
        return Repackaged::LeftForConversion;
    const moviefile::Mp4Reading reading = moviefile::ReadMp4Movie(*moov);
    if (!reading.movie)
        return Repackaged::LeftForConversion;
    if (!PlayersDecode(reading.movie->video.avcConfig))
        return Repackaged::NeedsEncoding;
    const moviefile::Mp4ToFlv flv(*reading.movie, in.size());
    if (flv.needsEncoding())
        return Repackaged::NeedsEncoding;
    if (!flv.unsupported().empty())
        return Repackaged::LeftForConversion;
    if (!flv.damage().empty())
        return Failure::Error(flv.damage());
    Done written =
        WriteAssembled(in, target, flv.size(), progress, "FLV", [&flv](AssembledOutput& out) {
            Writer writer(out);
            return flv.write(writer);
        });
    if (!written)
        return std::move(written).takeFailure();
    return Repackaged::Written;
}

} // namespace veltrona::repackage
