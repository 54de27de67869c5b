#include "widgets/placement.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <gdk/gdkx.h>

#include <algorithm>
#include <array>
#include <optional>
#include <vector>

namespace widgets {
namespace {

// A format-32 CARDINAL property of the screen's root window, as Xlib hands it out: longs.
std::vector<long> rootCardinals(GdkScreen* screen, Atom property) {
    Display* display = GDK_SCREEN_XDISPLAY(screen);
    Atom actual = None;
    int format = 0;
    unsigned long count = 0, after = 0;
    unsigned char* data = nullptr;
    std::vector<long> values;
    if (XGetWindowProperty(display, GDK_WINDOW_XID(gdk_screen_get_root_window(screen)), property, 0, 1024, False,
                           XA_CARDINAL, &actual, &format, &count, &after, &data) != Success ||
        !data)
        return values;
    if (actual == XA_CARDINAL && format == 32) {
        const long* longs = reinterpret_cast<const long*>(data);
        values.assign(longs, longs + count);
    }
    XFree(data);
    return values;
}

// The current desktop's work area, when a window manager announces one.
std::optional<GdkRectangle> workArea(GdkScreen* screen) {
    // Both atoms in one request: each round trip waits behind whatever is queued.
    std::array<char*, 2> names = {const_cast<char*>("_NET_WORKAREA"), const_cast<char*>("_NET_CURRENT_DESKTOP")};
    std::array<Atom, 2> atoms{};
    XInternAtoms(GDK_SCREEN_XDISPLAY(screen), names.data(), static_cast<int>(names.size()), False, atoms.data());
    const std::vector<long> areas = rootCardinals(screen, atoms[0]);
    if (areas.size() < 4) return std::nullopt;
    // One x, y, width, height per desktop; the current one is asked for only when there are several.
    std::size_t desktop = 0;
    if (areas.size() >= 8) {
        const std::vector<long> current = rootCardinals(screen, atoms[1]);
        if (!current.empty() && current.front() >= 0 && static_cast<std::size_t>(current.front()) < areas.size() / 4)
            desktop = static_cast<std::size_t>(current.front());
    }
    const long* a = &areas[4 * desktop];
    const GdkRectangle area{static_cast<int>(a[0]), static_cast<int>(a[1]), static_cast<int>(a[2]),
                            static_cast<int>(a[3])};
    if (area.width <= 0 || area.height <= 0) return std::nullopt;
    return area;
}

} // namespace

GdkPoint placeWithin(const GdkRectangle& area, const GdkRectangle& wanted) {
    // Past the right or bottom edge: back by the overhang; past the left or
    // top edge (or larger than the area): onto it.
    auto fit = [](int at, int size, int start, int length) {
        return std::max(start, std::min(at, start + length - size));
    };
    return {fit(wanted.x, wanted.width, area.x, area.width), fit(wanted.y, wanted.height, area.y, area.height)};
}

GdkRectangle usableArea(GdkScreen* screen, int monitor) {
    GdkRectangle area;
    gdk_screen_get_monitor_geometry(screen, monitor, &area);
    // The work area spans all monitors; its part on this one is what counts.
    if (std::optional<GdkRectangle> work = workArea(screen)) {
        GdkRectangle onMonitor;
        if (gdk_rectangle_intersect(&area, &*work, &onMonitor)) area = onMonitor;
    }
    return area;
}

GdkPoint placeOnMonitor(GdkScreen* screen, const GdkRectangle& wanted) {
    return placeWithin(usableArea(screen, gdk_screen_get_monitor_at_point(screen, wanted.x, wanted.y)), wanted);
}

} // namespace widgets
