#include "xvfb/xproperty.h"

namespace xproperty {
namespace {

// The raw read: the items of the wanted format, handed to take(data, count); nothing on any mismatch.
template <class Take>
void read(Display* dpy, Window window, Atom name, Atom type, int wantedFormat, Take take) {
    // Errors of earlier requests still go to the handler that was set for them.
    XSync(dpy, False);
    const XErrorHandler previous = XSetErrorHandler(+[](Display*, XErrorEvent*) { return 0; });
    Atom actual = None;
    int format = 0;
    unsigned long count = 0, after = 0;
    unsigned char* data = nullptr;
    const int status = XGetWindowProperty(dpy, window, name, 0, 1 << 20, False, type, &actual, &format, &count, &after,
                                          &data);
    XSetErrorHandler(previous);
    if (status == Success && data && actual == type && format == wantedFormat) take(data, count);
    if (data) XFree(data);
}

} // namespace

std::vector<std::uint8_t> bytes(Display* dpy, Window window, Atom name, Atom type) {
    std::vector<std::uint8_t> out;
    read(dpy, window, name, type, 8, [&](const unsigned char* data, unsigned long count) { out.assign(data, data + count); });
    return out;
}

std::vector<std::uint32_t> cards(Display* dpy, Window window, Atom name, Atom type) {
    std::vector<std::uint32_t> out;
    read(dpy, window, name, type, 32, [&](const unsigned char* data, unsigned long count) {
        // Xlib hands format-32 items out as longs.
        const long* longs = reinterpret_cast<const long*>(data);
        for (unsigned long i = 0; i < count; ++i) out.push_back(static_cast<std::uint32_t>(longs[i]));
    });
    return out;
}

} // namespace xproperty
