#pragma once
// Reading a window property in the tests, on any display connection: the
// window's own (GDK's, in-process) or one a test opened for itself. Unlike the
// program's reader (widgets/xproperty.h) it does not need GDK to own the
// display: an X error is caught with a handler set for the one request.
#include <X11/Xlib.h>

#include <cstdint>
#include <vector>

namespace xproperty {

// The property `name` of window, when it holds items of the given type and
// format: format 8 as bytes, format 32 as 32-bit items as the X server holds
// them. Empty when the window has no such property, holds it with another
// type or format, or is gone.
std::vector<std::uint8_t> bytes(Display* dpy, Window window, Atom name, Atom type);
std::vector<std::uint32_t> cards(Display* dpy, Window window, Atom name, Atom type);

} // namespace xproperty
