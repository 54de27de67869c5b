#pragma once
// The screen's top-level windows, walked on an X connection of their own: how
// the tests find another process's windows (its dialogs, its popups) without
// a window manager. Xlib comes in here, so include this after GoogleTest (its
// None would replace a name GoogleTest uses) and never from uitest.h.
#include <X11/Xlib.h>

#include <functional>

namespace uitest {

// The first top-level window on the screen that `matches` (given the walk's
// connection, the window and its attributes); 0 when none does. Without a
// window manager every top-level window is a child of the root. Only windows
// the server shows (viewable) are asked about, and one that goes while it is
// asked about does not match.
unsigned long shownTopLevel(const std::function<bool(Display*, Window, const XWindowAttributes&)>& matches);

} // namespace uitest
