// Starts a program, waits until it maps a top-level window with the given title on the X
// display, and prints the time that took, its peak memory (VmHWM) one second later, the CPU time
// the program had used by then (all its threads, ended ones too; on a machine busy with other work
// this grows far less than the time) and of it its GUI thread's. Used by bench/startup to compare
// the publisher with a minimal Qt window. Usage: startup-probe TITLE PROGRAM [ARGS...]
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/Xdamage.h>

#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <fstream>
#include <string>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace {

std::string WindowName(Display* display, Window w) {
    char* name = nullptr;
    std::string result;
    if (XFetchName(display, w, &name) && name) {
        result = name;
        XFree(name);
    }
    return result;
}

long PeakKiB(pid_t pid) {
    std::ifstream status("/proc/" + std::to_string(pid) + "/status");
    std::string line;
    while (std::getline(status, line))
        if (line.rfind("VmHWM:", 0) == 0)
            return std::stol(line.substr(6));
    return -1;
}

// CPU time used so far by the whole process, in milliseconds: every thread, also those that
// have ended by then (the publisher does some of its start-up work on short-lived threads).
double CpuMs(pid_t pid) {
    clockid_t clock{};
    timespec t{};
    if (clock_getcpuclockid(pid, &clock) != 0 || clock_gettime(clock, &t) != 0)
        return -1;
    return double(t.tv_sec) * 1e3 + double(t.tv_nsec) / 1e6;
}

// CPU time used so far by the program's GUI thread (its first thread, whose id is the process
// id), in milliseconds, from the kernel's scheduler statistics (nanoseconds on a CPU). Work moved
// to other threads leaves it; time the GUI thread waits for them does not show in it, so it is read
// beside the time to the window.
double GuiThreadCpuMs(pid_t pid) {
    std::ifstream stat("/proc/" + std::to_string(pid) + "/task/" + std::to_string(pid) +
                       "/schedstat");
    double ns = -1;
    if (!(stat >> ns))
        return -1;
    return ns / 1e6;
}

} // namespace

int main(int argc, char** argv) {
    if (argc < 3) {
        std::fprintf(stderr, "usage: startup-probe TITLE PROGRAM [ARGS...]\n");
        return 2;
    }
    const std::string title = argv[1];
    Display* display = XOpenDisplay(nullptr);
    if (!display) {
        std::fprintf(stderr, "startup-probe: no X display\n");
        return 2;
    }
    int damageEvents = 0;
    int damageErrors = 0;
    if (!XDamageQueryExtension(display, &damageEvents, &damageErrors)) {
        std::fprintf(stderr, "startup-probe: the X server has no DAMAGE extension\n");
        return 2;
    }
    // A window may be gone by the time its damage is asked for: such errors are no fault here.
    XSetErrorHandler([](Display*, XErrorEvent*) { return 0; });
    const Window root = DefaultRootWindow(display);
    XSelectInput(display, root, SubstructureNotifyMask);
    XSync(display, False);

    const auto start = std::chrono::steady_clock::now();
    const pid_t pid = fork();
    if (pid == 0) {
        execv(argv[2], argv + 2);
        _exit(127);
    }
    const auto since = [start] {
        return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start)
            .count();
    };
    double ms = -1;
    double paintMs = -1;
    double cpu = -1;
    double guiCpu = -1;
    Window shown = None;
    while (paintMs < 0) {
        XEvent event;
        XNextEvent(display, &event);
        if (event.type == CreateNotify) {
            // Every new top-level window reports what is first drawn into it.
            XDamageCreate(display, event.xcreatewindow.window, XDamageReportNonEmpty);
        } else if (event.type == MapNotify && shown == None &&
                   WindowName(display, event.xmap.window) == title) {
            ms = since();
            cpu = CpuMs(pid);
            guiCpu = GuiThreadCpuMs(pid);
            shown = event.xmap.window;
        } else if (event.type == damageEvents + XDamageNotify && shown != None &&
                   reinterpret_cast<XDamageNotifyEvent&>(event).drawable == shown) {
            paintMs = since();
        }
    }
    std::this_thread::sleep_for(std::chrono::seconds(1));
    const long peak = PeakKiB(pid);
    kill(pid, SIGTERM);
    waitpid(pid, nullptr, 0);
    XCloseDisplay(display);
    std::printf("%.1f %ld %.1f %.1f %.1f\n", ms, peak, cpu, guiCpu, paintMs);
    return 0;
}
