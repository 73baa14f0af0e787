// The platform's plain file helpers: the owning file descriptor and the temporary names.
#include "platform/OwnedFd.h"
#include "platform/TemporaryNames.h"

#include <cerrno>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <set>
#include <thread>
#include <unistd.h>
#include <vector>

namespace veltrona::platform {
namespace {

bool IsOpen(int fd) {
    return ::fcntl(fd, F_GETFD) != -1;
}

int OpenNull() {
    return ::open("/dev/null", O_RDONLY | O_CLOEXEC);
}

// Each descriptor is closed once, by its last owner, and never again: a second close would hit
// whatever file got that number next.
TEST(OwnedFd, ClosesOnceByItsLastOwner) {
    const int fd = OpenNull();
    ASSERT_GE(fd, 0);
    {
        OwnedFd first(fd);
        OwnedFd second(std::move(first));
        EXPECT_FALSE(first.valid());
        OwnedFd third;
        third = std::move(second);
        auto& self = third;
        third = std::move(self);
        EXPECT_TRUE(IsOpen(fd));
        EXPECT_EQ(third.get(), fd);
        // first and second go out of scope with third: only third closes.
    }
    EXPECT_FALSE(IsOpen(fd));
    // The number is reused by the next open: the owners gone must not close it again.
    const int reused = OpenNull();
    ASSERT_EQ(reused, fd);
    EXPECT_TRUE(IsOpen(reused));
    ::close(reused);
}

TEST(OwnedFd, GivenAnotherClosesTheOldOne) {
    OwnedFd owner(OpenNull());
    const int old = owner.get();
    OwnedFd other(OpenNull());
    const int taken = other.get();
    owner = std::move(other);
    EXPECT_FALSE(IsOpen(old));
    EXPECT_TRUE(IsOpen(taken));

    const int released = owner.release();
    EXPECT_FALSE(owner.valid());
    EXPECT_TRUE(IsOpen(released));
    owner.reset(released);
    EXPECT_EQ(owner.close(), 0);
    EXPECT_FALSE(IsOpen(released));
    EXPECT_EQ(owner.close(), 0); // owns none: nothing closed twice
}

// Publishes and conversions on several threads draw names at once: the one random source must
// hand each its own letters, never the same ones twice.
TEST(TemporaryNames, ThreadsNeverDrawTheSameName) {
    constexpr int PerThread = 20000;
    std::vector<std::string> a;
    std::vector<std::string> b;
    const auto draw = [](std::vector<std::string>& names) {
        for (int i = 0; i < PerThread; ++i)
            names.push_back(RandomLetters(FileTemporary.letters));
    };
    std::thread first(draw, std::ref(a));
    std::thread second(draw, std::ref(b));
    first.join();
    second.join();
    std::set<std::string> all(a.begin(), a.end());
    all.insert(b.begin(), b.end());
    EXPECT_EQ(all.size(), size_t(2 * PerThread));
}

// A taken name is passed over, any other fault ends the search; what is made has a name the
// cleanup of left-over staged files recognises.
TEST(TemporaryNames, TakenNamesAreSkippedAndMadeOnesRecognised) {
    std::vector<std::string> tried;
    std::vector<int> answers = {EEXIST, EEXIST, 0};
    const FreshName made = MakeUnderFreshName(FolderTemporary, -1, [&](const char* name) {
        tried.push_back(name);
        const int answer = answers[tried.size() - 1];
        return answer;
    });
    ASSERT_EQ(made.error, 0);
    ASSERT_EQ(tried.size(), 3u);
    EXPECT_EQ(made.name, tried.back());
    EXPECT_TRUE(IsTemporaryName(made.name));

    const FreshName refused =
        MakeUnderFreshName(FileTemporary, -1, [](const char*) { return EACCES; });
    EXPECT_EQ(refused.error, EACCES);
    EXPECT_TRUE(refused.name.empty());

    const FreshName file = MakeUnderFreshName(FileTemporary, -1, [](const char*) { return 0; });
    EXPECT_TRUE(IsTemporaryName(file.name));
    for (const char* other : {".vp-abc", ".vp-ABCDEFGH", ".vpart-abcdefghi", "vp-abcdefgh",
                              ".vp-abcdefgh/", ".vp-journal"})
        EXPECT_FALSE(IsTemporaryName(other)) << other;
}

} // namespace
} // namespace veltrona::platform
