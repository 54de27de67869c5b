// The embedded application icon and the strict ICO reader: the real icon must
// decode to its six sizes, and small mutations of it must be refused.
#include "resources/icon_data.h"
#include "tests/support/expect_error.h"
#include "tests/support/icofile.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <functional>
#include <set>
#include <string>
#include <vector>

namespace {

using Bytes = std::vector<unsigned char>;
using ico::decodeIco;
using ico::IconError;

Bytes realIcon() { return Bytes(corvantile_ico, corvantile_ico + corvantile_ico_size); }

std::uint32_t get32(const Bytes& b, std::size_t at) {
    return b[at] | b[at + 1] << 8 | b[at + 2] << 16 | static_cast<std::uint32_t>(b[at + 3]) << 24;
}

void set16(Bytes& b, std::size_t at, std::uint32_t v) {
    b[at] = static_cast<unsigned char>(v);
    b[at + 1] = static_cast<unsigned char>(v >> 8);
}

void set32(Bytes& b, std::size_t at, std::uint32_t v) {
    set16(b, at, v & 0xffff);
    set16(b, at + 2, v >> 16);
}

// Where directory entry i (from 0) keeps its fields, and where its image lies.
std::size_t entryAt(std::size_t i) { return 6 + 16 * i; }
std::size_t sizeField(std::size_t i) { return entryAt(i) + 8; }
std::size_t offsetField(std::size_t i) { return entryAt(i) + 12; }
std::size_t imageAt(const Bytes& b, std::size_t i) { return get32(b, offsetField(i)); }

// A container holding the one image given.
Bytes singleImageIco(unsigned char width, unsigned char height, const Bytes& image) {
    Bytes b(22, 0);
    set16(b, 2, 1);
    set16(b, 4, 1);
    b[6] = width;
    b[7] = height;
    set16(b, 10, 1);
    set16(b, 12, 32);
    set32(b, 14, static_cast<std::uint32_t>(image.size()));
    set32(b, 18, 22);
    b.insert(b.end(), image.begin(), image.end());
    return b;
}

std::vector<ico::IcoImage> decode(const Bytes& b) { return decodeIco(b); }

// The sizes the icon must carry, largest first, written out here alone: the
// build draws those of resources/CMakeLists.txt, and the other tests ask the
// icon for its sizes.
constexpr int kIconSizes[] = {256, 128, 64, 48, 32, 16};

TEST(IcoFile, EmbeddedIconHoldsSixSizesLargestFirst) {
    const auto images = decodeIco({corvantile_ico, corvantile_ico_size});
    ASSERT_EQ(images.size(), std::size(kIconSizes));
    for (std::size_t i = 0; i < images.size(); ++i) {
        const auto& im = images[i];
        SCOPED_TRACE("image " + std::to_string(i) + " of size " + std::to_string(kIconSizes[i]));
        ASSERT_EQ(im.width, kIconSizes[i]);
        ASSERT_EQ(im.height, kIconSizes[i]);
        ASSERT_EQ(im.rgba.size(), static_cast<std::size_t>(im.width * im.height * 4));
        auto at = [&](int x, int y) { return &im.rgba[(static_cast<std::size_t>(y) * im.width + x) * 4]; };

        int opaque = 0, transparent = 0;
        std::set<std::uint32_t> colours;
        for (std::size_t p = 0; p < im.rgba.size(); p += 4) {
            opaque += im.rgba[p + 3] == 255;
            transparent += im.rgba[p + 3] == 0;
            colours.insert(im.rgba[p] << 16 | im.rgba[p + 1] << 8 | im.rgba[p + 2]);
        }
        EXPECT_GT(opaque, 0);
        EXPECT_GT(transparent, 0);
        EXPECT_GT(colours.size(), 2u);

        // Same motif, right way up, at every size: corners cut away, a bright star
        // in the middle, a sky lighter at the top than at the bottom.
        EXPECT_EQ(at(0, 0)[3], 0);
        const unsigned char* centre = at(im.width / 2, im.height / 2);
        EXPECT_EQ(centre[3], 255);
        EXPECT_GE(std::min({centre[0], centre[1], centre[2]}), 200);
        EXPECT_GT(at(im.width / 2, im.height / 8)[2], at(im.width / 2, im.height * 7 / 8)[2]);
    }
}

TEST(IcoFile, EmbeddedIconStoresTheLargestAsPngTheRestAsBitmaps) {
    const Bytes b = realIcon();
    const unsigned char png[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    EXPECT_TRUE(std::equal(png, png + 8, b.begin() + imageAt(b, 0)));
    for (std::size_t i = 0; i < std::size(kIconSizes); ++i) {
        SCOPED_TRACE("entry " + std::to_string(i));
        const int inDirectory = kIconSizes[i] % 256;  // a byte: 256 is written 0
        EXPECT_EQ(b[entryAt(i)], inDirectory);
        EXPECT_EQ(b[entryAt(i) + 1], inDirectory);
        if (i == 0) continue;
        const std::size_t bmp = imageAt(b, i);
        const auto n = static_cast<std::uint32_t>(kIconSizes[i]), maskRow = (n + 31) / 32 * 4;
        EXPECT_EQ(get32(b, bmp), 40u);          // BITMAPINFOHEADER
        EXPECT_EQ(get32(b, bmp + 8), 2 * n);    // height doubled
        EXPECT_EQ(b[bmp + 14], 32);             // bits per pixel
        EXPECT_EQ(get32(b, sizeField(i)), 40 + n * n * 4 + maskRow * n);
    }
}

TEST(IcoFile, BitmapRowsAreFlippedAndChannelsReordered) {
    Bytes bmp(40, 0);
    set32(bmp, 0, 40);
    set32(bmp, 4, 2);
    set32(bmp, 8, 4);
    set16(bmp, 12, 1);
    set16(bmp, 14, 32);
    const Bytes pixels = {
        0x10, 0x20, 0x30, 0xff, 0x40, 0x50, 0x60, 0x80, // bottom row, B G R A
        0x01, 0x02, 0x03, 0x00, 0xaa, 0xbb, 0xcc, 0xff, // top row
        0, 0, 0, 0, 0x80, 0, 0, 0,                      // AND mask, bottom-up
    };
    bmp.insert(bmp.end(), pixels.begin(), pixels.end());

    const auto images = decode(singleImageIco(2, 2, bmp));
    ASSERT_EQ(images.size(), 1u);
    EXPECT_EQ(images[0].width, 2);
    EXPECT_EQ(images[0].height, 2);
    const std::vector<std::uint8_t> expected = {
        0x03, 0x02, 0x01, 0x00, 0xcc, 0xbb, 0xaa, 0xff,
        0x30, 0x20, 0x10, 0xff, 0x60, 0x50, 0x40, 0x80,
    };
    EXPECT_EQ(images[0].rgba, expected);
}

// Entry numbers below count from 0; the messages count from 1. Where a message
// gives sizes and offsets, they are read from the bytes refused: the PNG's
// compressed size is the image library's, not ours.
struct Malformed {
    const char* what;
    std::function<void(Bytes&)> mutate;
    std::function<std::string(const Bytes&)> message;  // of the mutated bytes
};

// A message that does not depend on the bytes.
std::function<std::string(const Bytes&)> says(const char* message) {
    return [message](const Bytes&) { return message; };
}

// "image data runs past the end of the file" for entry i (from 0).
std::function<std::string(const Bytes&)> dataPastTheEnd(std::size_t i) {
    return [i](const Bytes& b) {
        return "icon entry " + std::to_string(i + 1) + ": image data runs past the end of the file (offset " +
               std::to_string(imageAt(b, i)) + " + size " + std::to_string(get32(b, sizeField(i))) + " > " +
               std::to_string(b.size()) + " bytes)";
    };
}

const Malformed kMalformed[] = {
    {"cut inside the header", [](Bytes& b) { b.resize(4); },
     says("icon file is truncated: the header needs 6 bytes, the file has 4")},
    {"cut inside the directory", [](Bytes& b) { b.resize(6 + 16 * 3 + 7); },
     says("icon file is truncated: the directory of 6 entries needs 102 bytes, the file has 61")},
    {"cut inside the PNG", [](Bytes& b) { b.resize(imageAt(b, 0) + 1000); }, dataPastTheEnd(0)},
    {"cut one byte short", [](Bytes& b) { b.pop_back(); }, dataPastTheEnd(5)},
    {"offset past the end", [](Bytes& b) { set32(b, offsetField(1), static_cast<std::uint32_t>(b.size() + 1)); },
     [](const Bytes& b) {
         return "icon entry 2: image offset " + std::to_string(b.size() + 1) + " is past the end of the file (" +
                std::to_string(b.size()) + " bytes)";
     }},
    {"offset + size overflows", [](Bytes& b) { set32(b, sizeField(2), 0xffffffff); }, dataPastTheEnd(2)},
    {"offset inside the directory", [](Bytes& b) { set32(b, offsetField(3), 20); },
     says("icon entry 4: image offset 20 lies inside the header and directory")},
    {"no images", [](Bytes& b) { set16(b, 4, 0); }, says("icon file holds no images")},
    {"reserved field set", [](Bytes& b) { set16(b, 0, 1); }, says("not an icon file: reserved field is 1, expected 0")},
    {"cursor, not icon", [](Bytes& b) { set16(b, 2, 2); }, says("not an icon file: type is 2, expected 1")},
    {"24-bit bitmap", [](Bytes& b) { set16(b, imageAt(b, 4) + 14, 24); },
     says("icon entry 5: unsupported bit depth 24 (only 32-bit images are supported)")},
    {"compressed bitmap", [](Bytes& b) { set32(b, imageAt(b, 5) + 16, 3); },
     says("icon entry 6: compressed bitmaps are not supported (compression 3)")},
    {"other bitmap header", [](Bytes& b) { set32(b, imageAt(b, 2), 108); },
     says("icon entry 3: bitmap header is 108 bytes; only the 40-byte BITMAPINFOHEADER is supported")},
    {"directory width differs from the bitmap", [](Bytes& b) { b[entryAt(3)] = 40; },
     says("icon entry 4: bitmap is 48x96 but the directory says 40x96 (height doubled for the mask)")},
    {"bitmap height not doubled", [](Bytes& b) { set32(b, imageAt(b, 1) + 8, 128); },
     says("icon entry 2: bitmap is 128x128 but the directory says 128x256 (height doubled for the mask)")},
    {"directory height differs from the PNG", [](Bytes& b) { b[entryAt(0) + 1] = 128; },
     says("icon entry 1: PNG image is 256x256 but the directory says 256x128")},
    {"PNG without alpha", [](Bytes& b) { b[imageAt(b, 0) + 25] = 2; }, says("icon entry 1: PNG image is not 8-bit RGBA")},
    {"entry too short for the pixels", [](Bytes& b) { set32(b, sizeField(4), 40 + 100); },
     says("icon entry 5: pixel data runs past the end of the image (needs 4136 bytes, the entry has 140)")},
    {"entry too short for the mask", [](Bytes& b) { set32(b, sizeField(5), get32(b, sizeField(5)) - 4); },
     says("icon entry 6: AND mask runs past the end of the image (needs 1128 bytes, the entry has 1124)")},
};

TEST(IcoFile, MalformedContainersAreRefused) {
    for (const Malformed& m : kMalformed) {
        SCOPED_TRACE(m.what);
        Bytes b = realIcon();
        m.mutate(b);
        EXPECT_THROW_MSG(decode(b), IconError, m.message(b));
    }
}

// Damaged compressed data: the message ends in the image library's own words
// (libpng's, which its releases word differently), so only our part is exact.
TEST(IcoFile, DamagedPngIsRefusedInTheLoadersWords) {
    Bytes b = realIcon();
    const std::size_t mid = imageAt(b, 0) + get32(b, sizeField(0)) / 2;
    for (std::size_t i = mid; i < mid + 16; ++i) b[i] ^= 0x5a;
    const std::string ours = "icon entry 1: PNG image is corrupt: ";
    std::string message;
    EXPECT_THROW(try { decode(b); } catch (const IconError& e) {
        message = e.what();
        throw;
    }, IconError);
    EXPECT_TRUE(message.starts_with(ours) && message.size() > ours.size()) << message;
}

} // namespace
