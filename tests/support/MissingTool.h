// A test that needs a tool of the machine (ffmpeg, a GStreamer element, the qt6ct theme) which is
// missing. On a developer's machine it is skipped with the reason; where the environment
// variable CI is set (.ci/run sets it) it fails instead: a machine set up with
// `scripts/deps test` has every tool, so a missing one there is a fault of the set-up, not a
// reason to pass.
#pragma once

#include <cstdlib>

namespace veltrona::test {

inline bool MissingToolFails() {
    return std::getenv("CI") != nullptr;
}

} // namespace veltrona::test

// For Qt Test functions: QSKIP, or QFAIL where CI is set.
#define SKIP_UNLESS_CI(reason)                                                                     \
    do {                                                                                           \
        if (veltrona::test::MissingToolFails())                                                    \
            QFAIL(reason);                                                                         \
        QSKIP(reason);                                                                             \
    } while (false)

// For GoogleTest: GTEST_SKIP, or a failure where CI is set.
#define GTEST_SKIP_UNLESS_CI(reason)                                                               \
    do {                                                                                           \
        if (veltrona::test::MissingToolFails())                                                    \
            FAIL() << (reason);                                                                    \
        GTEST_SKIP() << (reason);                                                                  \
    } while (false)
