// Fuzz target for the XSETTINGS reader: any X client may write the settings
// daemon's property, so any bytes may arrive. An Xft/DPI read out of them
// names a setting that is really there, stays the same with bytes after the
// last setting, and never scales the window below its layout.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

#include "tests/fuzz/check.h"
#include "widgets/scale.h"
#include "widgets/xsettings.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    constexpr std::string_view kName = "Xft/DPI";
    const std::span<const std::uint8_t> property(data, size);
    const std::optional<std::int32_t> dpi1024 = widgets::xsettingsInteger(property, kName);
    if (!dpi1024) return 0;
    CHECK(std::search(property.begin(), property.end(), kName.begin(), kName.end()) != property.end());

    std::vector<std::uint8_t> longer(property.begin(), property.end());
    longer.insert(longer.end(), 8, 0xff);
    CHECK(widgets::xsettingsInteger(longer, kName) == dpi1024);

    const widgets::Scale scale = widgets::Scale::ofXftDpi(*dpi1024);
    CHECK(scale.factor() >= 1);
    CHECK(scale(316) >= 316 && scale(303) >= 303 && scale(909) >= 909 && scale(301) >= 301);
    return 0;
}
