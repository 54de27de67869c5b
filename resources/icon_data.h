#pragma once
// The application icon as an ICO container (256, 128, 64, 48, 32 and 16 px),
// drawn at build time by icongen and linked in from corvantile_icon_data.
#include <cstddef>
#include <cstdint>

extern const unsigned char corvantile_ico[];
extern const std::size_t corvantile_ico_size;

// The same six images decoded, largest first, in the form the window manager's
// icon property (_NET_WM_ICON) takes: one 32-bit word per pixel, alpha in the top
// byte, then red, green and blue, not premultiplied, rows top-down; the same
// pixels decoding the ICO gives. Each image is run-length coded as pairs
// (count, pixel): start-up neither decodes nor converts, and reads about a third
// of the bytes the plain pixels would take.
struct CorvantileIconImage {
    int size;
    const std::uint32_t* runs;
    std::size_t runWords;
};
extern const CorvantileIconImage corvantile_icon_images[];
extern const std::size_t corvantile_icon_images_count;
