// The ICO reader of icofile.h: the container's header and directory checked
// entry by entry, PNG images decoded by gdk-pixbuf, 32-bit bitmaps read bottom-up
// (their AND mask only measured: the alpha channel decides).
#include "tests/support/icofile.h"

#include <gdk-pixbuf/gdk-pixbuf.h>

#include <cstring>
#include <memory>
#include <string>

namespace ico {

namespace {

constexpr std::size_t kHeaderSize = 6;
constexpr std::size_t kEntrySize = 16;
constexpr std::size_t kBitmapHeaderSize = 40;
constexpr unsigned char kPngSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
// Signature, then the IHDR chunk: length, type, 13 bytes of data, CRC.
constexpr std::size_t kPngHeadSize = 8 + 4 + 4 + 13 + 4;

std::uint32_t le16(const unsigned char* p) { return p[0] | p[1] << 8; }

std::uint32_t le32(const unsigned char* p) {
    return p[0] | p[1] << 8 | p[2] << 16 | static_cast<std::uint32_t>(p[3]) << 24;
}

std::uint32_t be32(const unsigned char* p) {
    return static_cast<std::uint32_t>(p[0]) << 24 | p[1] << 16 | p[2] << 8 | p[3];
}

std::string dims(std::uint64_t w, std::uint64_t h) {
    return std::to_string(w) + "x" + std::to_string(h);
}

// One directory entry with its image bytes, already checked to lie in the file.
struct Entry {
    std::size_t number; // from 1, for messages
    int width, height;
    std::span<const unsigned char> bytes;

    [[noreturn]] void fail(const std::string& fault) const {
        throw IconError("icon entry " + std::to_string(number) + ": " + fault);
    }
};

struct GObjectUnref {
    void operator()(void* p) const { g_object_unref(p); }
};

struct GErrorFree {
    void operator()(GError* e) const { g_error_free(e); }
};

IcoImage decodePng(const Entry& e) {
    // The size comes from IHDR; checking it before the loader sees the data
    // keeps a lying header from making it allocate a huge image.
    const unsigned char* p = e.bytes.data();
    if (e.bytes.size() < kPngHeadSize) e.fail("PNG image is truncated");
    if (be32(p + 8) != 13 || std::memcmp(p + 12, "IHDR", 4) != 0)
        e.fail("PNG image does not start with its IHDR header");
    const std::uint32_t w = be32(p + 16), h = be32(p + 20);
    if (w != static_cast<std::uint32_t>(e.width) || h != static_cast<std::uint32_t>(e.height))
        e.fail("PNG image is " + dims(w, h) + " but the directory says " + dims(e.width, e.height));
    if (p[24] != 8 || p[25] != 6) e.fail("PNG image is not 8-bit RGBA");

    GError* raw = nullptr;
    std::unique_ptr<GdkPixbufLoader, GObjectUnref> loader(gdk_pixbuf_loader_new_with_type("png", &raw));
    std::unique_ptr<GError, GErrorFree> error(raw);
    if (!loader) e.fail(std::string("no PNG loader: ") + (error ? error->message : "unknown error"));
    // A failed write closes the loader itself; closing it again would be an error.
    bool ok = gdk_pixbuf_loader_write(loader.get(), e.bytes.data(), e.bytes.size(), &raw);
    if (ok) ok = gdk_pixbuf_loader_close(loader.get(), &raw);
    error.reset(raw);
    if (!ok) e.fail(std::string("PNG image is corrupt: ") + (error ? error->message : "unknown error"));

    GdkPixbuf* pixbuf = gdk_pixbuf_loader_get_pixbuf(loader.get()); // owned by the loader
    if (!pixbuf) e.fail("PNG image could not be decoded");
    if (gdk_pixbuf_get_width(pixbuf) != e.width || gdk_pixbuf_get_height(pixbuf) != e.height)
        e.fail("PNG image does not have the directory's size");
    if (gdk_pixbuf_get_colorspace(pixbuf) != GDK_COLORSPACE_RGB || !gdk_pixbuf_get_has_alpha(pixbuf) ||
        gdk_pixbuf_get_n_channels(pixbuf) != 4 || gdk_pixbuf_get_bits_per_sample(pixbuf) != 8)
        e.fail("PNG image did not decode to 8-bit RGBA");

    IcoImage image{e.width, e.height, {}};
    const std::size_t rowBytes = static_cast<std::size_t>(e.width) * 4;
    image.rgba.resize(rowBytes * e.height);
    const guchar* pixels = gdk_pixbuf_read_pixels(pixbuf);
    const int stride = gdk_pixbuf_get_rowstride(pixbuf);
    for (int y = 0; y < e.height; ++y)
        std::memcpy(image.rgba.data() + y * rowBytes, pixels + static_cast<std::size_t>(y) * stride,
                    rowBytes);
    return image;
}

IcoImage decodeBitmap(const Entry& e) {
    const unsigned char* p = e.bytes.data();
    if (e.bytes.size() < kBitmapHeaderSize)
        e.fail("bitmap header is truncated (" + std::to_string(e.bytes.size()) + " of 40 bytes)");
    const std::uint32_t headerSize = le32(p);
    if (headerSize != kBitmapHeaderSize)
        e.fail("bitmap header is " + std::to_string(headerSize) +
               " bytes; only the 40-byte BITMAPINFOHEADER is supported");
    const std::uint32_t width = le32(p + 4), height = le32(p + 8);
    const std::uint32_t planes = le16(p + 12), bitCount = le16(p + 14);
    const std::uint32_t compression = le32(p + 16), coloursUsed = le32(p + 32);
    if (bitCount != 32)
        e.fail("unsupported bit depth " + std::to_string(bitCount) + " (only 32-bit images are supported)");
    if (compression != 0)
        e.fail("compressed bitmaps are not supported (compression " + std::to_string(compression) + ")");
    if (planes != 1) e.fail("bitmap has " + std::to_string(planes) + " planes, expected 1");
    // The height counts the colour rows and the mask rows, hence twice the image's.
    if (width != static_cast<std::uint32_t>(e.width) || height != 2 * static_cast<std::uint32_t>(e.height))
        e.fail("bitmap is " + dims(width, height) + " but the directory says " +
               dims(e.width, 2 * e.height) + " (height doubled for the mask)");
    if (coloursUsed != 0) e.fail("a colour table in a 32-bit bitmap is not supported");

    // Directory sizes are at most 256, so none of this can overflow.
    const std::size_t w = width, h = e.height;
    const std::size_t pixelBytes = w * h * 4;
    const std::size_t maskBytes = (w + 31) / 32 * 4 * h;
    const std::size_t have = e.bytes.size();
    if (kBitmapHeaderSize + pixelBytes > have)
        e.fail("pixel data runs past the end of the image (needs " +
               std::to_string(kBitmapHeaderSize + pixelBytes) + " bytes, the entry has " +
               std::to_string(have) + ")");
    if (kBitmapHeaderSize + pixelBytes + maskBytes > have)
        e.fail("AND mask runs past the end of the image (needs " +
               std::to_string(kBitmapHeaderSize + pixelBytes + maskBytes) + " bytes, the entry has " +
               std::to_string(have) + ")");

    // With 32-bit pixels the alpha channel decides; the mask is only for old readers.
    IcoImage image{e.width, e.height, std::vector<std::uint8_t>(pixelBytes)};
    const unsigned char* rows = p + kBitmapHeaderSize;
    for (std::size_t y = 0; y < h; ++y) {
        const unsigned char* src = rows + (h - 1 - y) * w * 4; // stored bottom-up
        std::uint8_t* dst = image.rgba.data() + y * w * 4;
        for (std::size_t x = 0; x < w; ++x, src += 4, dst += 4) {
            dst[0] = src[2];
            dst[1] = src[1];
            dst[2] = src[0];
            dst[3] = src[3];
        }
    }
    return image;
}

} // namespace

std::vector<IcoImage> decodeIco(std::span<const unsigned char> data) {
    const unsigned char* p = data.data();
    const std::size_t size = data.size();
    if (size < kHeaderSize)
        throw IconError("icon file is truncated: the header needs 6 bytes, the file has " +
                        std::to_string(size));
    if (le16(p) != 0)
        throw IconError("not an icon file: reserved field is " + std::to_string(le16(p)) + ", expected 0");
    if (le16(p + 2) != 1)
        throw IconError("not an icon file: type is " + std::to_string(le16(p + 2)) + ", expected 1");
    const std::size_t count = le16(p + 4);
    if (count == 0) throw IconError("icon file holds no images");
    const std::size_t directoryEnd = kHeaderSize + count * kEntrySize;
    if (directoryEnd > size)
        throw IconError("icon file is truncated: the directory of " + std::to_string(count) +
                        " entries needs " + std::to_string(directoryEnd) + " bytes, the file has " +
                        std::to_string(size));

    // The directory's colour count, planes and bit count are hints that real
    // files fill in loosely; the image data itself is what gets checked.
    std::vector<IcoImage> images;
    images.reserve(count);
    for (std::size_t i = 0; i < count; ++i) {
        const unsigned char* d = p + kHeaderSize + i * kEntrySize;
        Entry e{i + 1, d[0] ? d[0] : 256, d[1] ? d[1] : 256, {}};
        const std::size_t length = le32(d + 8), offset = le32(d + 12);
        if (offset < directoryEnd)
            e.fail("image offset " + std::to_string(offset) + " lies inside the header and directory");
        if (offset > size)
            e.fail("image offset " + std::to_string(offset) + " is past the end of the file (" +
                   std::to_string(size) + " bytes)");
        if (length > size - offset)
            e.fail("image data runs past the end of the file (offset " + std::to_string(offset) +
                   " + size " + std::to_string(length) + " > " + std::to_string(size) + " bytes)");
        e.bytes = data.subspan(offset, length);
        const bool png = length >= sizeof kPngSignature &&
                         std::memcmp(e.bytes.data(), kPngSignature, sizeof kPngSignature) == 0;
        images.push_back(png ? decodePng(e) : decodeBitmap(e));
    }
    return images;
}

} // namespace ico
