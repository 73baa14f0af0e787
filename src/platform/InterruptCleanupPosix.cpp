#include "InterruptCleanup.h"

#include <atomic>
#include <csignal>
#include <cstring>
#include <fcntl.h>
#include <mutex>
#include <unistd.h>

namespace veltrona::platform {

namespace {

constexpr int Slots = 64;
constexpr int NameSize = 32;

// Written before a slot is marked in use and read by the handler only while it is; the handler
// touches nothing else, so it stays async-signal-safe.
struct Slot {
    std::atomic<bool> used{false};
    int dirFd = -1;
    char name[NameSize] = {};
};

Slot g_slots[Slots];
std::mutex g_claim; // between threads that register; the handler never takes it

void RemoveTemporaries(int signal) {
    for (Slot& slot : g_slots)
        if (slot.used.load())
            ::unlinkat(slot.dirFd, slot.name, 0);
    // Then end as the signal would have ended the program.
    ::signal(signal, SIG_DFL);
    ::raise(signal);
}

void InstallHandlers() {
    for (const int signal : {SIGINT, SIGTERM, SIGHUP}) {
        struct sigaction current {};
        if (::sigaction(signal, nullptr, &current) != 0 || current.sa_handler != SIG_DFL ||
            (current.sa_flags & SA_SIGINFO))
            continue; // ignored or handled by someone else: leave it so
        struct sigaction action {};
        action.sa_handler = RemoveTemporaries;
        sigemptyset(&action.sa_mask);
        ::sigaction(signal, &action, nullptr);
    }
}

} // namespace

int RegisterTemporary(int dirFd, const char* name) {
    static std::once_flag installed;
    std::call_once(installed, InstallHandlers);
    if (std::strlen(name) >= NameSize)
        return -1;
    const std::lock_guard<std::mutex> lock(g_claim);
    for (int i = 0; i < Slots; ++i) {
        Slot& slot = g_slots[i];
        if (slot.used.load())
            continue;
        slot.dirFd = dirFd;
        std::strcpy(slot.name, name);
        slot.used.store(true);
        return i;
    }
    return -1;
}

void ForgetTemporary(int slot) {
    if (slot >= 0 && slot < Slots)
        g_slots[slot].used.store(false);
}

} // namespace veltrona::platform
