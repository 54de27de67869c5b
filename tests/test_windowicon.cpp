// The window's icon as window managers read it, in every size icongen drew,
// before the window maps; and on an 8-bit screen (CMakeLists.txt runs the
// MainWindowIcon tests on one), no hint that shows a square of one colour.
#include <algorithm>
#include <cstdint>
#include <set>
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

// The older hint's pixmap is shown as it is. On a screen whose pixels are no
// red, green and blue fields (an 8-bit one: indices into a colour map) the
// icon's colours cannot be placed in a pixel as on a true-colour screen, and a
// pixmap written so is all zeros, a black square: where the window carries
// the hint, its opaque pixels are not all one value. (GDK writes the hint as
// the window maps.)
TEST(MainWindowIcon, HintIsNeverAPixmapOfOneColour) {
    Tf_Corvantile f;
    GtkWidget* window = GTK_WIDGET(f.window());
    uitest::showAndFocus(window);
    const uitest::WmHintsIcon hint = uitest::wmHintsIcon(window);
    std::set<std::uint32_t> opaque;
    for (std::size_t p = 0; p < hint.rgb.size() && p < hint.mask.size(); ++p)
        if (hint.mask[p]) opaque.insert(hint.rgb[p]);
    EXPECT_TRUE(hint.rgb.empty() || opaque.size() > 1)
        << "a " << hint.width << " px hint whose opaque pixels are all " << (opaque.empty() ? 0 : *opaque.begin())
        << ", on a screen of depth " << gdk_visual_get_depth(gdk_drawable_get_visual(window->window));
}
