#include "FlvRepackaging.h"

#include "AssembledOutput.h"
#include "moviefile/IsoBoxes.h"
#include "moviefile/Mp4SampleTables.h"
#include "moviefile/Mp4ToFlv.h"
#include "platform/ReadableFile.h"

namespace veltrona::media {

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

std::optional<std::string> RepackageMp4AsFlv(const std::filesystem::path& source,
                                             const std::filesystem::path& target,
                                             const ConversionProgress& progress) {
    const platform::ReadableFile in(source);
    if (in.fd() < 0)
        return std::nullopt;
    const std::optional<std::string> moov = moviefile::ReadMovieIndex(
        [&in](uint64_t at, size_t n) { return in.read(at, n); }, in.size());
    if (!moov)
        return std::nullopt;
    const moviefile::Mp4Reading reading = moviefile::ReadMp4Movie(*moov);
    if (!reading.movie)
        return std::nullopt;
    const moviefile::Mp4ToFlv flv(*reading.movie, in.size());
    if (!flv.unsupported().empty())
        return std::nullopt;
    if (!flv.damage().empty())
        return flv.damage();
    return WriteAssembled(in, target, flv.size(), progress, "FLV", [&flv](AssembledOutput& out) {
        Writer writer(out);
        return flv.write(writer);
    });
}

} // namespace veltrona::media
