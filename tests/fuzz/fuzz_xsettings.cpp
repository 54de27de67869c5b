// Fuzz target for the XSETTINGS reader: any X client may write the settings
// daemon's property, so any bytes may arrive. An Xft/DPI read out of them
// names a setting that is really there, stays the same with bytes after the
// last setting, and gives the factor's rule: max(1, DPI ÷ 96), at most 4, 1
// for a DPI not above 0; on any usable area, held to what lets the window
// with its frame lie on it, never below the layout, and no larger than X's
// 16-bit sizes.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

#include "display/frame.h"
#include "display/textscale.h"
#include "display/xsettings.h"
#include "tests/fuzz/check.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    constexpr std::string_view kName = "Xft/DPI";
    const std::span<const std::uint8_t> property(data, size);
    const std::optional<std::int32_t> dpi1024 = display::xsettingsInteger(property, kName);
    if (!dpi1024) return 0;
    CHECK(std::search(property.begin(), property.end(), kName.begin(), kName.end()) != property.end());

    std::vector<std::uint8_t> longer(property.begin(), property.end());
    longer.insert(longer.end(), 8, 0xff);
    CHECK(display::xsettingsInteger(longer, kName) == dpi1024);

    const display::TextScale scale = display::TextScale::ofXftDpi(*dpi1024);
    const double asked = *dpi1024 / (96.0 * 1024.0);
    CHECK(scale.factor() == (*dpi1024 <= 0 ? 1 : std::clamp(asked, 1.0, display::TextScale::kLargest)));
    CHECK(scale(316) >= 316 && scale(303) >= 303 && scale(909) >= 909 && scale(301) >= 301);

    // From an area too small for the layout to the largest X screen; one off its origin, below a panel.
    constexpr GdkRectangle kAreas[] = {{0, 0, 320, 240},    {0, 0, 800, 600},    {0, 24, 1024, 744},
                                       {0, 0, 1600, 1200},  {1920, 0, 3840, 2160}, {0, 0, 65535, 65535}};
    const display::FrameExtents frame = scale.assumedFrame();
    for (const GdkRectangle& area : kAreas) {
        const display::TextScale fitted = scale.fittedTo(316, 303, frame, area);
        CHECK(fitted.factor() >= 1 && fitted.factor() <= scale.factor());
        CHECK(fitted.factor() == 1 ||
              (fitted(316) + frame.width() <= area.width && fitted(303) + frame.height() <= area.height));
        CHECK(fitted(909) + fitted(316) <= 65535 && fitted(301) + fitted(303) <= 65535);
        CHECK(fitted.capped() == (*dpi1024 > 0 && asked > fitted.factor()));
    }
    return 0;
}
