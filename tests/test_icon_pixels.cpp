// The program hands GTK the icon's images pre-decoded by icongen; they must be
// exactly what decoding the embedded ICO gives, size for size.
#include "resources/icon_data.h"
#include "widgets/icofile.h"

#include <gtest/gtest.h>

#include <vector>

TEST(IconPixels, AreTheEmbeddedIconDecoded) {
    const std::vector<widgets::IconImage> images = widgets::decodeIco({corvantile_ico, corvantile_ico_size});
    ASSERT_EQ(images.size(), corvantile_icon_pixels_count);
    for (std::size_t i = 0; i < images.size(); ++i) {
        const CorvantileIconPixels& pixels = corvantile_icon_pixels[i];
        ASSERT_EQ(images[i].width, pixels.size) << "image " << i;
        ASSERT_EQ(images[i].height, pixels.size) << "image " << i;
        const std::vector<std::uint8_t> expected(pixels.rgba, pixels.rgba + images[i].rgba.size());
        EXPECT_EQ(images[i].rgba, expected) << pixels.size << " px";
    }
}
