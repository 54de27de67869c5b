// Fuzz target for the frame-extents reader: any X client may write a window's
// _NET_FRAME_EXTENTS, so any items may arrive. The 32-bit items come least
// significant byte first. Extents read out of them are the first four items,
// each within X's 16-bit sizes, and a window fitted to an area with them, and
// placed on it, lies on it with its frame wherever the area holds it at all.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

#include "display/frame.h"
#include "display/placement.h"
#include "display/textscale.h"
#include "tests/fuzz/check.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::vector<std::uint32_t> items;
    for (std::size_t i = 0; i + 4 <= size; i += 4)
        items.push_back(data[i] | data[i + 1] << 8 | data[i + 2] << 16 | static_cast<std::uint32_t>(data[i + 3]) << 24);
    const std::optional<display::FrameExtents> frame = display::frameExtentsOf(items);
    if (!frame) return 0;
    CHECK(items.size() >= 4);
    CHECK(frame->left == static_cast<int>(items[0]) && frame->right == static_cast<int>(items[1]) &&
          frame->top == static_cast<int>(items[2]) && frame->bottom == static_cast<int>(items[3]));
    CHECK(frame->left <= 65535 && frame->right <= 65535 && frame->top <= 65535 && frame->bottom <= 65535);

    // At the largest factor, on the tests' screen and the largest X screen.
    const display::TextScale largest = display::TextScale::ofXftDpi(INT32_MAX);
    for (const GdkRectangle area : {GdkRectangle{0, 0, 1600, 1200}, GdkRectangle{0, 0, 65535, 65535}}) {
        const display::TextScale fitted = largest.fittedTo(316, 303, *frame, area);
        CHECK(fitted.factor() >= 1 && fitted.factor() <= display::TextScale::kLargest);
        const GdkRectangle wanted{fitted(909), fitted(301), fitted(316) + frame->width(), fitted(303) + frame->height()};
        const GdkPoint place = display::placeWithin(area, wanted);
        CHECK(place.x >= area.x && place.y >= area.y);
        if (fitted.factor() > 1) {
            CHECK(place.x + wanted.width <= area.x + area.width && place.y + wanted.height <= area.y + area.height);
        }
    }
    return 0;
}
