#pragma once
// Reading the ICO container icongen writes the application icon into, for the
// tests and a fuzz target: the program carries the images decoded
// (resources/icon_data.h) and reads no ICO. The
// reader is strict: anything but well-formed 32-bit images is refused with an
// IconError.
#include <cstdint>
#include <span>
#include <stdexcept>
#include <vector>

namespace ico {

// A malformed or unsupported icon file. The message names the entry, counted
// from 1, and the fault: "icon entry 3: pixel data runs past the end of ...".
class IconError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// One decoded image: rows top-down, 4 bytes a pixel (R, G, B, A), alpha not
// premultiplied.
struct IcoImage {
    int width;
    int height;
    std::vector<std::uint8_t> rgba;
};

// Decodes every image of an ICO container, in the container's order. Each image
// is either a PNG (8-bit RGBA) or an uncompressed 32-bit bitmap with its AND
// mask, and must have the size its directory entry gives. Throws IconError.
std::vector<IcoImage> decodeIco(std::span<const unsigned char> data);

} // namespace ico
