/*
 * Finds the size of a window's frame by reading the property the window manager keeps on the
 * window, by requesting it ahead of the map, or by scaling fixed sizes with the DPI. askFrame()
 * sends its request, waits for the property to change and then reads it through toldFrame(), whose
 * items frameExtentsOf() checks. Nothing is kept here between calls; the X server holds the
 * property.
 */
#include "display/frame.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <gdk/gdkx.h>
#include <poll.h>

#include <cmath>
#include <vector>

#include "display/xproperty.h"

namespace display {
namespace {

constexpr std::uint32_t kLargestSize = 65535;  // X gives sizes in 16 bits

Atom extentsAtom(GdkWindow* window) {
    return gdk_x11_get_xatom_by_name_for_display(gdk_drawable_get_display(window), "_NET_FRAME_EXTENTS");
}

struct Awaited {
    Window window;
    Atom atom;
};

// Runs inside XCheckIfEvent(), where Xlib forbids calls back into it, so the atom is looked up
// beforehand and handed in. A deletion of the property does not count, since it would leave
// nothing to read.
Bool isAnswer(Display*, XEvent* event, XPointer awaited) {
    const auto* wanted = reinterpret_cast<const Awaited*>(awaited);
    return event->type == PropertyNotify && event->xproperty.window == wanted->window &&
           event->xproperty.atom == wanted->atom && event->xproperty.state == PropertyNewValue;
}

} // namespace

FrameExtents assumedFrame(double dpiFactor) {
    auto grown = [dpiFactor](int pixels) { return static_cast<int>(std::lround(pixels * dpiFactor)); };
    return {grown(8), grown(8), grown(32), grown(8)};
}

std::optional<FrameExtents> frameExtentsOf(std::span<const std::uint32_t> items) {
    if (items.size() < 4) return std::nullopt;
    // Checked before the casts below: an item above the int range would turn into a negative size.
    for (std::uint32_t item : items.first(4))
        if (item > kLargestSize) return std::nullopt;
    return FrameExtents{static_cast<int>(items[0]), static_cast<int>(items[1]), static_cast<int>(items[2]),
                        static_cast<int>(items[3])};
}

std::optional<FrameExtents> toldFrame(GdkWindow* window) {
    return frameExtentsOf(propertyCards(GDK_WINDOW_XDISPLAY(window), GDK_WINDOW_XID(window), extentsAtom(window),
                                        XA_CARDINAL, 0, 4));
}

std::optional<FrameExtents> askFrame(GdkWindow* window, std::chrono::milliseconds bound) {
    GdkScreen* screen = gdk_drawable_get_screen(window);
    if (!gdk_x11_screen_supports_net_wm_hint(screen, gdk_atom_intern_static_string("_NET_REQUEST_FRAME_EXTENTS")))
        return std::nullopt;
    // The answer is a change of the window's own property.
    gdk_window_set_events(window, static_cast<GdkEventMask>(gdk_window_get_events(window) | GDK_PROPERTY_CHANGE_MASK));
    Display* display = GDK_WINDOW_XDISPLAY(window);
    Awaited awaited{GDK_WINDOW_XID(window), extentsAtom(window)};
    XEvent request{};
    request.xclient.type = ClientMessage;
    request.xclient.window = awaited.window;
    request.xclient.message_type = gdk_x11_get_xatom_by_name_for_display(gdk_drawable_get_display(window),
                                                                          "_NET_REQUEST_FRAME_EXTENTS");
    request.xclient.format = 32;
    XSendEvent(display, GDK_WINDOW_XID(gdk_screen_get_root_window(screen)), False,
               SubstructureRedirectMask | SubstructureNotifyMask, &request);
    // Only the answer is taken from the queue; every other event stays for GDK.
    const auto end = std::chrono::steady_clock::now() + bound;
    XEvent answer;
    // A check that finds nothing also flushes the output buffer, so the request has left before
    // poll() sleeps.
    while (!XCheckIfEvent(display, &answer, isAnswer, reinterpret_cast<XPointer>(&awaited))) {
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(end - std::chrono::steady_clock::now());
        if (left.count() <= 0) return std::nullopt;
        pollfd connection{ConnectionNumber(display), POLLIN, 0};
        // The time left is cut to whole milliseconds, so one is added: with 7.6 ms to go poll()
        // gets 8, not 7, and does not wake just short of the end.
        poll(&connection, 1, static_cast<int>(left.count()) + 1);
    }
    const std::optional<FrameExtents> told = toldFrame(window);
    if (told && *told == FrameExtents{}) return std::nullopt;
    return told;
}

// Unlike in isAnswer(), a deleted property counts too, since the extents told before are then
// gone.
bool isFrameChange(GdkWindow* window, const void* xevent) {
    const auto* event = static_cast<const XEvent*>(xevent);
    return event->type == PropertyNotify && event->xproperty.window == GDK_WINDOW_XID(window) &&
           event->xproperty.atom == extentsAtom(window);
}

bool reparented(GdkWindow* window) {
    ::Window root = 0, parent = 0, *children = nullptr;
    unsigned int count = 0;
    if (!XQueryTree(GDK_WINDOW_XDISPLAY(window), GDK_WINDOW_XID(window), &root, &parent, &children, &count)) return false;
    // Xlib allocates the list of children, and the caller must free it, though only the parent is
    // wanted here.
    if (children) XFree(children);
    return parent != root;
}

} // namespace display
