// Finding windows of other programs through the X server (Xlib), by their title.
#include "WindowLookup.h"

#include <QGuiApplication>
#include <QString>

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <memory>
#include <optional>
#include <vector>

namespace veltrona::platform {

namespace {

// A private connection to the X server, closed on every path.
struct DisplayCloser {
    void operator()(Display* d) const { XCloseDisplay(d); }
};
using DisplayPtr = std::unique_ptr<Display, DisplayCloser>;

// Errors of requests about windows that vanish or are not viewable are expected here; Xlib's
// default handler would end the program on them.
int IgnoreXError(Display*, XErrorEvent*) {
    return 0;
}

class XErrorsIgnored {
public:
    explicit XErrorsIgnored(Display* display)
        : m_display(display), m_previous(XSetErrorHandler(IgnoreXError)) {}
    ~XErrorsIgnored() {
        XSync(m_display, False);
        XSetErrorHandler(m_previous);
    }
    XErrorsIgnored(const XErrorsIgnored&) = delete;
    XErrorsIgnored& operator=(const XErrorsIgnored&) = delete;

private:
    Display* m_display;
    int (*m_previous)(Display*, XErrorEvent*);
};

// The bytes of a window property of the given type, or nothing when it is absent.
std::optional<std::vector<unsigned char>> Property(Display* d, Window w, Atom property, Atom type,
                                                   int* format = nullptr) {
    Atom actualType = None;
    int actualFormat = 0;
    unsigned long count = 0;
    unsigned long remaining = 0;
    unsigned char* data = nullptr;
    if (XGetWindowProperty(d, w, property, 0, 1 << 20, False, type, &actualType, &actualFormat,
                           &count, &remaining, &data) != Success ||
        actualType == None || !data) {
        if (data)
            XFree(data);
        return std::nullopt;
    }
    const std::size_t unit =
        actualFormat == 32 ? sizeof(long) : static_cast<std::size_t>(actualFormat / 8);
    std::vector<unsigned char> bytes(data, data + count * unit);
    XFree(data);
    if (format)
        *format = actualFormat;
    return bytes;
}

// The title of a window: _NET_WM_NAME (UTF-8) when it has one, else WM_NAME.
std::optional<QString> WindowTitle(Display* d, Window w) {
    const Atom netName = XInternAtom(d, "_NET_WM_NAME", False);
    const Atom utf8 = XInternAtom(d, "UTF8_STRING", False);
    if (auto bytes = Property(d, w, netName, utf8))
        return QString::fromUtf8(reinterpret_cast<const char*>(bytes->data()),
                                 static_cast<qsizetype>(bytes->size()));
    XTextProperty text{};
    if (!XGetWMName(d, w, &text) || !text.value)
        return std::nullopt;
    std::optional<QString> title;
    char** list = nullptr;
    int count = 0;
    if (Xutf8TextPropertyToTextList(d, &text, &list, &count) >= Success && list && count > 0)
        title = QString::fromUtf8(list[0]);
    if (list)
        XFreeStringList(list);
    XFree(text.value);
    return title;
}

// The windows the window manager lists as its clients, or nothing when no manager keeps a list.
std::optional<std::vector<Window>> ClientList(Display* d, Window root) {
    int format = 0;
    auto bytes = Property(d, root, XInternAtom(d, "_NET_CLIENT_LIST", False), XA_WINDOW, &format);
    if (!bytes || format != 32)
        return std::nullopt;
    std::vector<Window> windows;
    const auto* ids = reinterpret_cast<const long*>(bytes->data());
    for (std::size_t i = 0; i < bytes->size() / sizeof(long); ++i)
        windows.push_back(static_cast<Window>(ids[i]));
    return windows;
}

std::vector<Window> Children(Display* d, Window w) {
    Window root = 0;
    Window parent = 0;
    Window* children = nullptr;
    unsigned int count = 0;
    std::vector<Window> result;
    if (XQueryTree(d, w, &root, &parent, &children, &count) && children) {
        result.assign(children, children + count);
        XFree(children);
    }
    return result;
}

// Without a client list: the children of the root window, and one level below them, where a
// window manager without the list keeps a program's window inside its frame.
std::vector<Window> TopLevelCandidates(Display* d, Window root) {
    std::vector<Window> candidates;
    for (Window w : Children(d, root)) {
        candidates.push_back(w);
        for (Window inner : Children(d, w))
            candidates.push_back(inner);
    }
    return candidates;
}

// The ancestor of w that is a child of the root window (w itself when it is one).
Window TopLevelAncestor(Display* d, Window root, Window w) {
    for (int depth = 0; depth < 16; ++depth) {
        Window r = 0;
        Window parent = 0;
        Window* children = nullptr;
        unsigned int count = 0;
        if (!XQueryTree(d, w, &r, &parent, &children, &count))
            return w;
        if (children)
            XFree(children);
        if (parent == root || parent == 0)
            return w;
        w = parent;
    }
    return w;
}

void Activate(Display* d, Window root, Window w) {
    // Ask the window manager, as a pager would, so that focus-stealing rules let it through.
    XEvent event{};
    event.xclient.type = ClientMessage;
    event.xclient.window = w;
    event.xclient.message_type = XInternAtom(d, "_NET_ACTIVE_WINDOW", False);
    event.xclient.format = 32;
    event.xclient.data.l[0] = 2; // source: a pager
    event.xclient.data.l[1] = CurrentTime;
    XSendEvent(d, root, False, SubstructureRedirectMask | SubstructureNotifyMask, &event);
    // Without a window manager nobody answers that request: raise and focus directly.
    XRaiseWindow(d, TopLevelAncestor(d, root, w));
    XWindowAttributes attributes{};
    if (XGetWindowAttributes(d, w, &attributes) && attributes.map_state == IsViewable)
        XSetInputFocus(d, w, RevertToParent, CurrentTime);
}

} // namespace

bool RaiseWindowTitled(const QString& title) {
    const QString platform = QGuiApplication::platformName();
    if (platform == QLatin1String("offscreen") || platform == QLatin1String("minimal"))
        return false;
    DisplayPtr display(XOpenDisplay(nullptr));
    if (!display)
        return false;
    Display* d = display.get();
    const XErrorsIgnored ignored(d);
    const Window root = DefaultRootWindow(d);
    std::optional<std::vector<Window>> candidates = ClientList(d, root);
    if (!candidates)
        candidates = TopLevelCandidates(d, root);
    for (Window w : *candidates) {
        if (WindowTitle(d, w) == title) {
            Activate(d, root, w);
            return true;
        }
    }
    return false;
}

} // namespace veltrona::platform
