// A movie file put together from byte ranges of the source and bytes of our own (the FLV
// rendition of an F4V, an MP4 with its index moved first, the MP4 of an FLV): written into a
// staged file, whole or not at all, telling the progress function as it grows.
#pragma once

#include "Repackaging.h"
#include "moviefile/FileReceiver.h"
#include "outcome/Outcome.h"
#include "platform/FileAssembly.h"

#include <filesystem>
#include <functional>
#include <string_view>

namespace veltrona::platform {
class ReadableFile;
}

namespace veltrona::repackage {

// What the fill function writes through: ranges of the source and bytes of its own. Each false
// answer ends the fill (a write failed, or the user cancelled on a progress step).
class AssembledOutput : public moviefile::FileReceiver {
public:
    // How often the progress function is told, and a cancel is seen, in bytes written: as
    // often as during the plain copy of a movie.
    static constexpr uint64_t ProgressStep = 32ull << 20;

    AssembledOutput(platform::FileAssembly& file, uint64_t total, const Progress& progress)
        : m_file(file), m_total(total), m_progress(progress) {}

    bool bytes(std::string_view bytes) override { return m_file.append(bytes) && told(); }
    bool range(uint64_t offset, uint64_t size) override;
    bool cancelled() const { return m_cancelled; }

private:
    bool told();

    platform::FileAssembly& m_file;
    uint64_t m_total;
    const Progress& m_progress;
    uint64_t m_nextReport = ProgressStep;
    bool m_cancelled = false;
};

// Writes `target` from `source` through `fill`, `total` bytes expected (for the progress): done,
// cancelled, or why not ("the `what` could not be written: ..."). Nothing is left at `target`
// unless all of it was written.
Done WriteAssembled(const platform::ReadableFile& source, const std::filesystem::path& target,
                    uint64_t total, const Progress& progress, const char* what,
                    const std::function<bool(AssembledOutput&)>& fill);

} // namespace veltrona::repackage
