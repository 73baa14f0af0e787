// Files read at offsets and written front to back from pieces: a few bytes made by the program,
// then a range of another file, and so on (a movie repackaged into another container, whose
// samples are copied as they are). Memory does not depend on the sizes.
#pragma once

#include "ReadableFile.h"
#include "outcome/Outcome.h"

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

namespace veltrona::platform {

// Writes the target from offset 0 on, piece after piece.
class FileAssembly {
public:
    FileAssembly(int source, int target);
    ~FileAssembly();
    FileAssembly(const FileAssembly&) = delete;
    FileAssembly& operator=(const FileAssembly&) = delete;

    // Each returns false when writing or reading failed; flush() then says why.
    bool append(std::string_view bytes);
    bool appendRange(uint64_t offset, uint64_t size);
    // Writes what is still held back; call once at the end. Fails with the first fault of
    // any piece, in words (a source that ends too soon, the system's error).
    Done flush();

    // The bytes appended so far, written or held back.
    uint64_t appended() const { return m_written + m_pending; }

private:
    struct Window;
    struct Pieces;
    bool fail(int error);
    bool writeOut();
    const char* mapped(uint64_t offset, uint64_t size);
    bool readIn(uint64_t offset, uint64_t size);
    bool add(const char* data, uint64_t size);

    int m_source;
    int m_target;
    uint64_t m_sourceSize = 0;
    std::unique_ptr<Window[]> m_windows;
    std::unique_ptr<Pieces> m_pieces;
    uint64_t m_pending = 0; // bytes held back
    uint64_t m_written = 0; // bytes in the file
    uint64_t m_uses = 0;
    std::string m_failure;
};

} // namespace veltrona::platform
