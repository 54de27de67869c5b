// The window's icon as window managers read it, in every size icongen drew,
// before the window maps.
#include <algorithm>
#include <cstdint>
#include <vector>

#include "resources/icon_data.h"
#include "tests/support/icofile.h"
#include "tests/support/icon_argb.h"
#include "tests/support/window_fixture.h"

namespace {

// The icon as icongen drew it: its ICO, decoded here.
std::vector<ico::IcoImage> drawnImages() {
    return ico::decodeIco({corvantile_ico, corvantile_ico_size});
}

// The sizes of the icon, smallest first (test_icofile pins them written out).
std::vector<int> drawnSizes() {
    std::vector<int> sizes;
    for (const ico::IcoImage& image : drawnImages()) sizes.push_back(image.width);
    std::ranges::sort(sizes);
    return sizes;
}

} // namespace

TEST_F(MainWindow, WindowOffersTheIconInAllSixSizes) {
    const std::vector<ico::IcoImage> drawn = drawnImages();
    const std::vector<uitest::NetWmIconImage> offered = uitest::netWmIcon(GTK_WIDGET(f->window()));
    ASSERT_EQ(drawn.size(), offered.size());
    for (const uitest::NetWmIconImage& image : offered) {  // in any order
        const auto same = std::ranges::find(drawn, image.width, &ico::IcoImage::width);
        ASSERT_NE(drawn.end(), same) << image.width << " px image is not in the icon";
        ASSERT_EQ(same->height, image.height);
        EXPECT_TRUE(argbOf(*same) == image.argb) << image.width << " px image differs";
    }
    std::vector<int> sizes = uitest::netWmIconSizes(GTK_WIDGET(f->window()));
    std::ranges::sort(sizes);
    EXPECT_EQ(drawnSizes(), sizes);

    // Window managers that read only the older hint get the 48-pixel image: its
    // colours, and a mask opaque where alpha is at least half.
    const uitest::WmHintsIcon hint = uitest::wmHintsIcon(GTK_WIDGET(f->window()));
    ASSERT_EQ(48, hint.width);
    ASSERT_EQ(48, hint.height);
    const auto image48 = std::ranges::find(drawn, 48, &ico::IcoImage::width);
    ASSERT_NE(drawn.end(), image48);
    ASSERT_EQ(48u * 48u, hint.rgb.size());
    ASSERT_EQ(48u * 48u, hint.mask.size());
    std::size_t opaque = 0, wrong = 0;
    for (std::size_t p = 0; p < hint.mask.size(); ++p) {
        const std::uint8_t* rgba = &image48->rgba[p * 4];
        if (hint.mask[p] != (rgba[3] >= 128)) ++wrong;
        if (!hint.mask[p]) continue;
        ++opaque;
        if (hint.rgb[p] != (std::uint32_t{rgba[0]} << 16 | std::uint32_t{rgba[1]} << 8 | rgba[2])) ++wrong;
    }
    EXPECT_EQ(0u, wrong);
    EXPECT_GT(opaque, 48u * 48u / 4);
}

// A window manager takes the icon when it takes the window on, at the map: the
// whole icon must be there before it, not only the small sizes.
TEST(MainWindowIcon, IsCompleteBeforeTheWindowMaps) {
    Tf_Corvantile f;
    GtkWidget* window = GTK_WIDGET(f.window());
    ASSERT_TRUE(gtk_widget_get_realized(window));
    ASSERT_FALSE(gtk_widget_get_mapped(window));
    uitest::settle();
    std::vector<int> sizes = uitest::netWmIconSizes(window);
    std::ranges::sort(sizes);
    EXPECT_EQ(drawnSizes(), sizes);
}
