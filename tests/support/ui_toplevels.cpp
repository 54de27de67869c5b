// The walk of ui_toplevels.h: the root window's children on a fresh
// connection, X errors of windows that go meanwhile ignored until it is done.
#include "tests/support/ui_toplevels.h"

#include <memory>
#include <stdexcept>

namespace uitest {

unsigned long shownTopLevel(const std::function<bool(Display*, Window, const XWindowAttributes&)>& matches) {
    const std::unique_ptr<Display, int (*)(Display*)> connection(XOpenDisplay(nullptr), XCloseDisplay);
    if (!connection) throw std::runtime_error("no display");
    Display* dpy = connection.get();
    Window root = 0, parent = 0, *children = nullptr;
    unsigned count = 0;
    unsigned long found = 0;
    // A window may go while it is asked about (a box just answered): that is "not it".
    // Called from Xlib's C code; does nothing that could throw.
    const XErrorHandler previous = XSetErrorHandler(+[](Display*, XErrorEvent*) noexcept { return 0; });
    if (!XQueryTree(dpy, DefaultRootWindow(dpy), &root, &parent, &children, &count)) count = 0;
    for (unsigned i = 0; i < count && !found; ++i) {
        XWindowAttributes attributes;
        if (XGetWindowAttributes(dpy, children[i], &attributes) && attributes.map_state == IsViewable &&
            matches(dpy, children[i], attributes))
            found = children[i];
    }
    if (children) XFree(children);
    XSync(dpy, False);
    XSetErrorHandler(previous);
    return found;
}

} // namespace uitest
