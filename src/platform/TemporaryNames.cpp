/*
 * Builds and recognises hidden names made of a prefix plus random lowercase letters or digits, and
 * creates entries under such names. MakeUnderFreshName draws each candidate from RandomLetters,
 * optionally registers it before calling make, and drops that registration when make fails. EEXIST
 * leads to another try, and any other errno stops the search. All callers share one random
 * generator, which a mutex guards.
 */
#include "TemporaryNames.h"

#include "InterruptCleanup.h"

#include <cerrno>
#include <mutex>
#include <random>

namespace veltrona::platform {

namespace {

// Names taken this many times in a row mean something else is wrong (a file system that says
// EEXIST for every name); the search stops with that error rather than never.
constexpr int MostTries = 100;

// The length is checked first. For example, ".vp-" plus 8 letters must be exactly 12 characters
// long. Uppercase letters and punctuation after the prefix fail the match.
bool Matches(std::string_view name, const NamePattern& pattern) {
    if (name.size() != pattern.prefix.size() + size_t(pattern.letters) ||
        name.substr(0, pattern.prefix.size()) != pattern.prefix)
        return false;
    for (const char c : name.substr(pattern.prefix.size()))
        if (!((c >= 'a' && c <= 'z') || (c >= '0' && c <= '9')))
            return false;
    return true;
}

} // namespace

bool IsTemporaryName(std::string_view name) {
    return Matches(name, FolderTemporary) || Matches(name, FileTemporary);
}

std::string RandomLetters(int count) {
    static constexpr char Letters[] = "abcdefghijklmnopqrstuvwxyz0123456789";
    static std::mutex lock;
    static std::mt19937_64 random{std::random_device{}()};
    // sizeof counts the terminating NUL, so the top index is 35, which is '9'.
    std::uniform_int_distribution<int> pick(0, int(sizeof Letters) - 2);
    std::string letters;
    letters.reserve(size_t(count));
    const std::lock_guard<std::mutex> held(lock);
    for (int i = 0; i < count; ++i)
        letters += Letters[pick(random)];
    return letters;
}

FreshName MakeUnderFreshName(const NamePattern& pattern, int registerIn,
                             const std::function<int(const char* name)>& make) {
    FreshName fresh;
    for (int tries = 0; tries < MostTries; ++tries) {
        fresh.name = std::string(pattern.prefix) + RandomLetters(pattern.letters);
        // The name is registered before make runs, so an entry created just before a signal
        // arrives can still be removed.
        fresh.slot = registerIn >= 0 ? RegisterTemporary(registerIn, fresh.name.c_str()) : -1;
        fresh.error = make(fresh.name.c_str());
        if (fresh.error == 0)
            return fresh;
        ForgetTemporary(fresh.slot);
        fresh.slot = -1;
        if (fresh.error != EEXIST)
            break;
    }
    // On failure the name is cleared and error keeps the last errno, which is EEXIST if all 100
    // tries were taken.
    fresh.name.clear();
    return fresh;
}

} // namespace veltrona::platform
