// A file assembled from the program's bytes and ranges of a big source: the ranges land whole
// and in order wherever they lie (near each other, far apart, back again, longer than what is
// mapped at a time, up to the source's last byte), and a range past the source's end fails.
#include "platform/FileAssembly.h"

#include <QTemporaryDir>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <iterator>
#include <unistd.h>
#include <variant>

namespace veltrona::platform {
namespace {

// Fills a 10 MiB source with a repeating byte pattern, opens it as a ReadableFile, and feeds one
// FileAssembly that reads from that descriptor and writes to a fresh target. Each piece, either
// literal text or an (offset, length) range of the source, is appended and mirrored into an
// expected string sliced the same way. After flushing, the assembly is destroyed and the target
// closed, and the file must equal that string byte for byte.
TEST(FileAssembly, PiecesLandInOrder) {
    QTemporaryDir folder;
    const std::string sourcePath = folder.filePath("source").toStdString();
    const std::string targetPath = folder.filePath("target").toStdString();
    constexpr size_t Size = 10 << 20;
    std::string source(Size, '\0');
    // The period of 251 does not divide any power of two, so a range read from a shifted offset
    // yields different bytes unless the shift is a multiple of 251.
    for (size_t i = 0; i < Size; ++i)
        source[i] = static_cast<char>(i * 7 % 251);
    std::ofstream(sourcePath, std::ios::binary) << source;

    using Range = std::pair<uint64_t, uint64_t>;
    // Range{Size - 5, 5} ends exactly at the last byte, and Range{Size, 0} is an empty range that
    // starts at the end; both must be accepted, as must the empty string.
    const std::vector<std::variant<std::string, Range>> pieces = {"head",
                                                                  Range{0, 10},
                                                                  "x",
                                                                  Range{9 << 20, 100},
                                                                  Range{20, 30},
                                                                  Range{1 << 20, 6 << 20},
                                                                  "",
                                                                  Range{Size - 5, 5},
                                                                  Range{Size, 0},
                                                                  "tail"};
    const ReadableFile in(sourcePath);
    ASSERT_GE(in.fd(), 0) << in.opened().failure().reason();
    EXPECT_EQ(in.size(), Size);
    // Asking for 10 bytes at Size - 3 returns only the 3 that exist.
    EXPECT_EQ(in.read(Size - 3, 10), source.substr(Size - 3));
    const int out = ::open(targetPath.c_str(), O_CREAT | O_WRONLY | O_CLOEXEC, 0644);
    ASSERT_GE(out, 0);
    std::string expected;
    {
        // The inner scope destroys the assembly before the descriptor it writes to is closed.
        FileAssembly file(in.fd(), out);
        for (const auto& piece : pieces) {
            if (const auto* bytes = std::get_if<std::string>(&piece)) {
                ASSERT_TRUE(file.append(*bytes));
                expected += *bytes;
            } else {
                const auto [offset, size] = std::get<Range>(piece);
                ASSERT_TRUE(file.appendRange(offset, size)) << file.flush().failure().reason();
                expected += source.substr(offset, size);
            }
        }
        const Done flushed = file.flush();
        ASSERT_TRUE(flushed) << flushed.failure().reason();
        EXPECT_EQ(file.appended(), expected.size());

        // Size - 5 + 6 is one byte past the end; the final comparison also shows that none of this
        // range reached the target.
        EXPECT_FALSE(file.appendRange(Size - 5, 6));
        const Done refused = file.flush();
        ASSERT_FALSE(refused);
        EXPECT_EQ(refused.failure().reason(), "the movie ended before its samples did");
    }
    ::close(out);
    std::ifstream written(targetPath, std::ios::binary);
    const std::string assembled{std::istreambuf_iterator<char>(written),
                                std::istreambuf_iterator<char>()};
    EXPECT_TRUE(assembled == expected) << assembled.size() << " bytes of " << expected.size();
}

} // namespace
} // namespace veltrona::platform
