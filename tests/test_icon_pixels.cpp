// The program hands the window manager the icon's images pre-decoded by icongen;
// they must be exactly what decoding the embedded ICO gives, size for size.
#include "resources/icon_data.h"
#include "tests/support/icofile.h"
#include "tests/support/icon_argb.h"
#include "widgets/iconruns.h"

#include <gtest/gtest.h>

#include <array>
#include <vector>

TEST(IconPixels, AreTheEmbeddedIconDecoded) {
    const std::vector<ico::IcoImage> images = ico::decodeIco({corvantile_ico, corvantile_ico_size});
    ASSERT_EQ(images.size(), corvantile_icon_images_count);
    for (std::size_t i = 0; i < images.size(); ++i) {
        const CorvantileIconImage& embedded = corvantile_icon_images[i];
        ASSERT_EQ(images[i].width, embedded.size) << "image " << i;
        ASSERT_EQ(images[i].height, embedded.size) << "image " << i;
        // Read in odd-sized chunks, so that runs cross chunk ends (the window reads each image whole).
        std::vector<std::uint32_t> pixels;
        widgets::IconRunReader reader({embedded.runs, embedded.runWords});
        std::array<std::uint32_t, 1000> chunk;
        while (std::size_t n = reader.read(std::span(chunk))) pixels.insert(pixels.end(), chunk.begin(), chunk.begin() + n);
        EXPECT_EQ(argbOf(images[i]), pixels) << embedded.size << " px";
    }
}

TEST(IconRunReader, StopsAtTheEndOfTheRunsAndSkipsEmptyRuns) {
    const std::uint32_t runs[] = {3, 0xff000001, 0, 0xff000002, 2, 0xff000003};
    widgets::IconRunReader reader(runs);
    std::array<unsigned long, 4> chunk{};
    ASSERT_EQ(4u, reader.read(std::span(chunk)));
    EXPECT_EQ((std::array<unsigned long, 4>{0xff000001, 0xff000001, 0xff000001, 0xff000003}), chunk);
    EXPECT_EQ(1u, reader.read(std::span(chunk)));
    EXPECT_EQ(0xff000003u, chunk[0]);
    EXPECT_EQ(0u, reader.read(std::span(chunk)));
}
