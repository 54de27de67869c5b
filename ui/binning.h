#pragma once
// The binning group's items and the factor each stands for, side by side so
// that they cannot drift apart: the layout shows the captions, the handler
// reads the factors.
#include <array>
#include <cstddef>
#include <optional>

struct BinningItem {
    const char* caption;
    int factor;  // pixels summed per side
};

inline constexpr std::array<BinningItem, 3> kBinningItems{{{"1x1", 1}, {"2x2", 2}, {"4x4", 4}}};

inline constexpr auto kBinningCaptions = [] {
    std::array<const char*, kBinningItems.size()> captions{};
    for (std::size_t i = 0; i < captions.size(); ++i) captions[i] = kBinningItems[i].caption;
    return captions;
}();

// The item that stands for factor; -1 when none does.
constexpr int binningItemOf(int factor) {
    for (std::size_t i = 0; i < kBinningItems.size(); ++i)
        if (kBinningItems[i].factor == factor) return static_cast<int>(i);
    return -1;
}

// The factor of the selected item; nothing when no item (−1) or no such item is selected.
constexpr std::optional<int> binningFactor(int item) {
    if (item < 0 || item >= static_cast<int>(kBinningItems.size())) return std::nullopt;
    return kBinningItems[static_cast<std::size_t>(item)].factor;
}
