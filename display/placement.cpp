#include "display/placement.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <gdk/gdkx.h>

#include <algorithm>
#include <array>
#include <optional>
#include <vector>

#include "display/xproperty.h"

namespace display {
namespace {

// The largest coordinate a screen has: X gives its sizes in 16 bits.
constexpr std::uint32_t kLargestCoordinate = 65535;

// The current desktop's work area, when a window manager announces one.
std::optional<GdkRectangle> workArea(GdkScreen* screen) {
    Display* display = GDK_SCREEN_XDISPLAY(screen);
    const Window root = GDK_WINDOW_XID(gdk_screen_get_root_window(screen));
    // Both atoms in one request: each round trip waits behind whatever is queued.
    std::array<char*, 2> names = {const_cast<char*>("_NET_WORKAREA"), const_cast<char*>("_NET_CURRENT_DESKTOP")};
    std::array<Atom, 2> atoms{};
    XInternAtoms(display, names.data(), static_cast<int>(names.size()), False, atoms.data());
    const std::vector<std::uint32_t> areas = propertyCards(display, root, atoms[0], XA_CARDINAL);
    // One area per desktop; the current desktop is asked for only when there are several.
    std::vector<std::uint32_t> current;
    if (areas.size() >= 8) current = propertyCards(display, root, atoms[1], XA_CARDINAL);
    return currentWorkArea(areas, current);
}

} // namespace

std::optional<GdkRectangle> currentWorkArea(std::span<const std::uint32_t> areas,
                                            std::span<const std::uint32_t> currentDesktop) {
    if (areas.size() < 4) return std::nullopt;
    std::size_t desktop = 0;
    if (!currentDesktop.empty() && currentDesktop.front() < areas.size() / 4) desktop = currentDesktop.front();
    const std::span<const std::uint32_t> a = areas.subspan(4 * desktop, 4);
    // Within X's coordinates every value, and every sum of an edge and a size, fits an int.
    if (a[0] > kLargestCoordinate || a[1] > kLargestCoordinate || a[2] > kLargestCoordinate - a[0] ||
        a[3] > kLargestCoordinate - a[1] || a[2] == 0 || a[3] == 0)
        return std::nullopt;
    return GdkRectangle{static_cast<int>(a[0]), static_cast<int>(a[1]), static_cast<int>(a[2]), static_cast<int>(a[3])};
}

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

int monitorAt(GdkScreen* screen, int x, int y) {
    return gdk_screen_get_monitor_at_point(screen, x, y);
}

} // namespace display
