#include "display/xproperty.h"

namespace display {
namespace {

// The raw read: the items of the wanted format, handed to take(data, count); nothing on any mismatch.
template <class Take>
void readProperty(Display* display, Window window, Atom name, Atom type, int wantedFormat, long offset, long length,
                  Take take) {
    // An error for a window that is gone would end the program in the
    // connection's usual handler (GDK's, or Xlib's own), so a handler that
    // ignores it is set for this one request. Xlib has one handler for the
    // whole process; the program, its tests and the start-up benchmark each
    // speak X on one thread only, so no other request runs meanwhile. The
    // XSync first hands errors of earlier requests to the handler that was set
    // for them; XGetWindowProperty waits for its reply, so its own error has
    // arrived, and failed it, before the handler is restored.
    XSync(display, False);
    const XErrorHandler previous = XSetErrorHandler(+[](Display*, XErrorEvent*) noexcept { return 0; });
    Atom actual = None;
    int format = 0;
    unsigned long count = 0, after = 0;
    unsigned char* data = nullptr;
    const int status = XGetWindowProperty(display, window, name, offset, length, False, type, &actual, &format, &count,
                                          &after, &data);
    XSetErrorHandler(previous);
    if (status == Success && data && actual == type && format == wantedFormat) take(data, count);
    if (data) XFree(data);
}

// 2^20 items of 32 bits: the 4 MiB cap.
constexpr long kWhole = 1 << 20;

} // namespace

std::vector<std::uint8_t> propertyBytes(Display* display, Window window, Atom name, Atom type) {
    std::vector<std::uint8_t> bytes;
    readProperty(display, window, name, type, 8, 0, kWhole,
                 [&](const unsigned char* data, unsigned long count) { bytes.assign(data, data + count); });
    return bytes;
}

std::vector<std::uint32_t> propertyCards(Display* display, Window window, Atom name, Atom type) {
    return propertyCards(display, window, name, type, 0, kWhole);
}

std::vector<std::uint32_t> propertyCards(Display* display, Window window, Atom name, Atom type, long offset,
                                         long length) {
    std::vector<std::uint32_t> cards;
    readProperty(display, window, name, type, 32, offset, length, [&](const unsigned char* data, unsigned long count) {
        const long* longs = reinterpret_cast<const long*>(data);
        for (unsigned long i = 0; i < count; ++i) cards.push_back(static_cast<std::uint32_t>(longs[i]));
    });
    return cards;
}

} // namespace display
