#pragma once
// The decoder's R, G, B, A bytes as the window manager's ARGB words (alpha on
// top), to compare decoded images with what the program sends.
#include <cstdint>
#include <vector>

#include "tests/support/icofile.h"

inline std::vector<std::uint32_t> argbOf(const ico::IcoImage& image) {
    std::vector<std::uint32_t> words;
    for (std::size_t i = 0; i + 3 < image.rgba.size(); i += 4)
        words.push_back(std::uint32_t{image.rgba[i + 3]} << 24 | std::uint32_t{image.rgba[i]} << 16 |
                        std::uint32_t{image.rgba[i + 1]} << 8 | image.rgba[i + 2]);
    return words;
}
