// Fuzz target for the work-area reader: any X client may write the root
// window's _NET_WORKAREA and _NET_CURRENT_DESKTOP, so any items may arrive.
// The input's first byte is the number of _NET_WORKAREA items; the 32-bit
// items follow least significant byte first, the ones past that number being
// _NET_CURRENT_DESKTOP's. An area read out of them is one of the given ones,
// the current desktop's where that is given, not empty and within X's
// coordinates, and a window placed on it lies on it.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "display/placement.h"
#include "tests/fuzz/check.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) return 0;
    std::vector<std::uint32_t> items;
    for (std::size_t i = 1; i + 4 <= size; i += 4)
        items.push_back(data[i] | data[i + 1] << 8 | data[i + 2] << 16 | static_cast<std::uint32_t>(data[i + 3]) << 24);
    const std::span<const std::uint32_t> all(items);
    const std::size_t split = std::min<std::size_t>(data[0], all.size());
    const std::span<const std::uint32_t> areas = all.first(split), current = all.subspan(split);

    const std::optional<GdkRectangle> area = display::currentWorkArea(areas, current);
    if (!area) return 0;
    const std::size_t desktops = areas.size() / 4;
    const std::size_t desktop = !current.empty() && current[0] < desktops ? current[0] : 0;
    CHECK(area->x == static_cast<int>(areas[4 * desktop]) && area->y == static_cast<int>(areas[4 * desktop + 1]) &&
          area->width == static_cast<int>(areas[4 * desktop + 2]) &&
          area->height == static_cast<int>(areas[4 * desktop + 3]));
    CHECK(area->x >= 0 && area->y >= 0 && area->width > 0 && area->height > 0);
    CHECK(area->x + area->width <= 65535 && area->y + area->height <= 65535);

    // The window as laid out, at twice the text size, and wider than any screen.
    for (const GdkRectangle wanted : {GdkRectangle{909, 301, 316, 303}, GdkRectangle{1818, 602, 632, 606},
                                      GdkRectangle{-50, 0, 70000, 70000}}) {
        const GdkPoint place = display::placeWithin(*area, wanted);
        CHECK(place.x >= area->x && place.y >= area->y);
        CHECK(wanted.width > area->width || place.x + wanted.width <= area->x + area->width);
        CHECK(wanted.height > area->height || place.y + wanted.height <= area->y + area->height);
    }
    return 0;
}
