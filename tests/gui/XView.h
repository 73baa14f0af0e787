#pragma once
// The X display's view of the windows, on a connection of its own, for the tests that run on a
// real X server (Xvfb, no window manager): which top-level window is on top, which has the
// focus, whose transient a window is.
#include <X11/Xlib.h>
#include <X11/Xutil.h>

class XView {
public:
    XView() : m_display(XOpenDisplay(nullptr)) {}
    ~XView() {
        if (m_display)
            XCloseDisplay(m_display);
    }
    XView(const XView&) = delete;
    XView& operator=(const XView&) = delete;

    bool ok() const { return m_display != nullptr; }
    Window root() const { return DefaultRootWindow(m_display); }
    void sync() { XSync(m_display, False); }

    // The child of the root window on top of the others.
    Window topmost() {
        Window r = 0, parent = 0, *children = nullptr;
        unsigned int n = 0;
        XQueryTree(m_display, root(), &r, &parent, &children, &n);
        Window top = 0;
        for (unsigned int i = 0; i < n; ++i) {
            XWindowAttributes a{};
            if (XGetWindowAttributes(m_display, children[i], &a) && a.map_state == IsViewable)
                top = children[i];
        }
        if (children)
            XFree(children);
        return top;
    }
    Window focus() {
        Window w = 0;
        int revert = 0;
        XGetInputFocus(m_display, &w, &revert);
        return w;
    }
    Window transientFor(Window w) {
        Window owner = 0;
        return XGetTransientForHint(m_display, w, &owner) ? owner : 0;
    }

protected:
    Display* m_display;
};
