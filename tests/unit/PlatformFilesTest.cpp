// The platform's plain file helpers: the owning file descriptor.
#include "platform/OwnedFd.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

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

} // namespace
} // namespace veltrona::platform
