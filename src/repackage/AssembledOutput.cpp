#include "AssembledOutput.h"

#include "platform/ReadableFile.h"
#include "platform/StagedFile.h"

#include <algorithm>

namespace veltrona::repackage {

bool AssembledOutput::range(uint64_t offset, uint64_t size) {
    // In steps, so that a long range is told and can be cancelled on the way.
    for (uint64_t done = 0; done < size;) {
        const uint64_t step = std::min(ProgressStep, size - done);
        if (!m_file.appendRange(offset + done, step) || !told())
            return false;
        done += step;
    }
    return true;
}

bool AssembledOutput::told() {
    if (!m_progress || m_file.appended() < m_nextReport)
        return true;
    m_nextReport = m_file.appended() + ProgressStep;
    // The last step is told after the file is complete.
    m_cancelled = !m_progress(std::min(0.99, double(m_file.appended()) / double(m_total)));
    return !m_cancelled;
}

Done WriteAssembled(const platform::ReadableFile& source, const std::filesystem::path& target,
                    uint64_t total, const Progress& progress, const char* what,
                    const std::function<bool(AssembledOutput&)>& fill) {
    if (progress && !progress(0.0))
        return Failure::Cancelled();
    platform::StagedFile output(target);
    if (output.fd() < 0)
        return output.opened();
    platform::FileAssembly file(source.fd(), output.fd());
    AssembledOutput out(file, std::max<uint64_t>(total, 1), progress);
    if (!fill(out) && out.cancelled())
        return Failure::Cancelled();
    // A fill that stopped without a cancel stopped at a failed piece, which the flush names.
    if (Done flushed = file.flush(); !flushed)
        return Failure::Error(std::string("the ") + what +
                              " could not be written: " + flushed.failure().reason());
    // A cancel at the very end still counts: the user said no before the file was placed.
    if (progress && !progress(1.0))
        return Failure::Cancelled();
    return output.commit();
}

} // namespace veltrona::repackage
