/*
 * Blocks in a local event loop until SIGINT, SIGTERM or SIGHUP arrives, using a pipe: the handler
 * Wake writes one byte, and a QSocketNotifier on the read end quits the loop. The handlers are
 * installed before the loop starts, and the previous ones come back after it ends.
 */
#include "Interrupt.h"

#include "OwnedFd.h"

#include <QEventLoop>
#include <QSocketNotifier>
#include <array>
#include <csignal>
#include <fcntl.h>
#include <unistd.h>

namespace veltrona::platform {

namespace {

int g_wakeFd = -1;

// Only what is safe in a signal handler: one write to the pipe.
void Wake(int) {
    const char byte = 1;
    [[maybe_unused]] const ssize_t written = ::write(g_wakeFd, &byte, 1);
}

} // namespace

void RunUntilInterrupted() {
    std::array<int, 2> pipe{-1, -1};
    // Non-blocking, so Wake never stalls inside a handler when repeated signals have filled the
    // pipe.
    if (::pipe2(pipe.data(), O_CLOEXEC | O_NONBLOCK) != 0)
        return;
    // Closed when this returns, after the handlers are gone.
    const OwnedFd reader(pipe[0]);
    const OwnedFd writer(pipe[1]);
    g_wakeFd = writer.get();
    constexpr std::array<int, 3> Signals = {SIGINT, SIGTERM, SIGHUP};
    std::array<struct sigaction, 3> previous{};
    struct sigaction action {};
    action.sa_handler = Wake;
    sigemptyset(&action.sa_mask);
    for (std::size_t i = 0; i < Signals.size(); ++i)
        ::sigaction(Signals[i], &action, &previous[i]);
    {
        // The loop and the notifier live in this block, so they are gone before the handlers are
        // restored and the pipe closes.
        QEventLoop loop;
        QSocketNotifier notifier(reader.get(), QSocketNotifier::Read);
        QObject::connect(&notifier, &QSocketNotifier::activated, &loop, &QEventLoop::quit);
        loop.exec();
    }
    for (std::size_t i = 0; i < Signals.size(); ++i)
        ::sigaction(Signals[i], &previous[i], nullptr);
    g_wakeFd = -1;
}

} // namespace veltrona::platform
