#pragma once
// The application icon as an ICO container (256, 128, 64, 48, 32 and 16 px),
// drawn at build time by icongen and linked in from corvantile_icon_data.
#include <cstddef>

extern const unsigned char corvantile_ico[];
extern const std::size_t corvantile_ico_size;

// The same six images decoded, largest first: size × size pixels of straight
// (not premultiplied) R, G, B, A, rows top-down, exactly what decoding the ICO
// gives. The program hands these to GTK as they lie, so start-up decodes nothing.
struct CorvantileIconPixels {
    int size;
    const unsigned char* rgba;
};
extern const CorvantileIconPixels corvantile_icon_pixels[];
extern const std::size_t corvantile_icon_pixels_count;
