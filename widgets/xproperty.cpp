#include "widgets/xproperty.h"

#include <gdk/gdkx.h>

namespace widgets {
namespace {

// The raw read: the items of the wanted format, handed to take(data, count); nothing on any mismatch.
template <class Take>
void readProperty(Display* display, Window window, Atom name, Atom type, int wantedFormat, Take take) {
    Atom actual = None;
    int format = 0;
    unsigned long count = 0, after = 0;
    unsigned char* data = nullptr;
    // GDK owns the display's error handler; its trap keeps an error for a
    // window that is gone from ending the program.
    gdk_error_trap_push();
    const int status = XGetWindowProperty(display, window, name, 0, 1 << 20, False, type, &actual, &format, &count,
                                          &after, &data);
    const bool failed = gdk_error_trap_pop() != 0 || status != Success;
    if (!failed && data && actual == type && format == wantedFormat) take(data, count);
    if (data) XFree(data);
}

} // namespace

std::vector<std::uint8_t> propertyBytes(Display* display, Window window, Atom name, Atom type) {
    std::vector<std::uint8_t> bytes;
    readProperty(display, window, name, type, 8,
                 [&](const unsigned char* data, unsigned long count) { bytes.assign(data, data + count); });
    return bytes;
}

std::vector<std::uint32_t> propertyCards(Display* display, Window window, Atom name, Atom type) {
    std::vector<std::uint32_t> cards;
    readProperty(display, window, name, type, 32, [&](const unsigned char* data, unsigned long count) {
        const long* longs = reinterpret_cast<const long*>(data);
        for (unsigned long i = 0; i < count; ++i) cards.push_back(static_cast<std::uint32_t>(longs[i]));
    });
    return cards;
}

} // namespace widgets
