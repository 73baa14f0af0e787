#include "FlvRepackaging.h"

#include "moviefile/IsoBoxes.h"
#include "moviefile/Mp4SampleTables.h"
#include "moviefile/Mp4ToFlv.h"
#include "platform/FileAssembly.h"
#include "platform/StagedFile.h"

namespace veltrona::media {

namespace {

// How often the progress function is told, and a cancel is seen, in bytes written: as often as
// during the plain copy of a movie.
constexpr uint64_t ProgressStep = 32ull << 20;

// Hands the FLV to the file, telling the progress function as it goes.
class Writer : public moviefile::FlvReceiver {
public:
    Writer(platform::FileAssembly& file, uint64_t total, const ConversionProgress& progress)
        : m_file(file), m_total(total), m_progress(progress) {}

    bool bytes(std::string_view bytes) override { return m_file.append(bytes) && told(); }
    bool range(uint64_t offset, uint32_t size) override {
        return m_file.appendRange(offset, size) && told();
    }
    bool cancelled() const { return m_cancelled; }

private:
    bool told() {
        if (!m_progress || m_file.appended() < m_nextReport)
            return true;
        m_nextReport = m_file.appended() + ProgressStep;
        // The last step is told after the file is complete.
        m_cancelled = !m_progress(std::min(0.99, double(m_file.appended()) / double(m_total)));
        return !m_cancelled;
    }

    platform::FileAssembly& m_file;
    uint64_t m_total;
    const ConversionProgress& m_progress;
    uint64_t m_nextReport = ProgressStep;
    bool m_cancelled = false;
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

    if (progress && !progress(0.0))
        return ConversionCancelled;
    platform::StagedFile output(target);
    if (output.fd() < 0)
        return output.failure();
    platform::FileAssembly file(in.fd(), output.fd());
    Writer writer(file, flv.size(), progress);
    if (!flv.write(writer) || !file.flush())
        return writer.cancelled() ? ConversionCancelled
                                  : "the FLV could not be written: " + file.failure();
    // A cancel at the very end still counts: the user said no before the file was placed.
    if (progress && !progress(1.0))
        return ConversionCancelled;
    return output.commit();
}

} // namespace veltrona::media
