// Top-level windows of other programs on the X display, found by their exact title.
#pragma once

#include <QString>

namespace veltrona::platform {

// Looks for a top-level window titled exactly title (its _NET_WM_NAME, else its WM_NAME): in the
// window manager's client list, or among the windows on the root window when no window manager
// keeps one. When there is one, it is raised and given the keyboard focus, and the result is
// true. Without an X display (the offscreen platform among others) nothing is found.
bool RaiseWindowTitled(const QString& title);

} // namespace veltrona::platform
