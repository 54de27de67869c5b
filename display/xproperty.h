#pragma once
// Reading a window property that another X client wrote: the window manager's
// work area, the settings daemon's announcement, a window's own properties as
// the tests and the start-up benchmark check them. Any client may write such a
// property, so what arrives is outside input; this only fetches it, and each
// property's own parser (a pure function, fuzzed) decides what it means. Works
// on any display connection, GDK's or one opened for itself, and needs no GTK.
#include <X11/Xlib.h>

#include <cstdint>
#include <vector>

namespace display {

// The property `name` of window, when it holds items of the given type and
// format: format 8 as bytes, format 32 as 32-bit items as the X server holds
// them (Xlib hands them out as longs, sign-extended where longs are 64 bits).
// Empty when the window has no such property, holds it with another type or
// format, or is gone (an owner that quit: the X error is caught). At most
// 4 MiB are read; a longer property arrives cut short.
std::vector<std::uint8_t> propertyBytes(Display* display, Window window, Atom name, Atom type);
std::vector<std::uint32_t> propertyCards(Display* display, Window window, Atom name, Atom type);
// A part of a format-32 property: at most `length` items from item `offset`
// on; empty also when the property ends before `offset`.
std::vector<std::uint32_t> propertyCards(Display* display, Window window, Atom name, Atom type, long offset,
                                         long length);

} // namespace display
