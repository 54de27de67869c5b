/*
 * Puts a filter in front of the X error handler already installed.
 */
#include "widgets/xerrors.h"

#include <X11/Xlib.h>
#include <X11/Xproto.h>

namespace widgets {
namespace {

XErrorHandler gdkHandler = nullptr;

// Called by Xlib, from C.
int tolerate(Display* display, XErrorEvent* error) noexcept {
    if (error->error_code == BadWindow && error->request_code == X_QueryPointer) return 0;
    return gdkHandler ? gdkHandler(display, error) : 0;
}

} // namespace

void tolerateGoneWindows() {
    // A second pass would save tolerate as its own gdkHandler, and a forwarded error would recurse
    // without end.
    if (gdkHandler) return;
    gdkHandler = XSetErrorHandler(&tolerate);
}

} // namespace widgets
