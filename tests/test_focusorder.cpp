// The focus order: Tab over every control that takes the focus but the pixel
// size, which only a click reaches, and on from it in the tab order.
#include "tests/support/window_fixture.h"

TEST_F(MainWindow, TabGoesFromCloseOverEveryFocusableControlButPixelSize) {
    gtk_widget_grab_focus(f->b_close.widget());
    std::vector<GtkWidget*> expected = {f->le_focallength.widget(), f->b_calculate.widget(),
                                        f->le_corvantile.widget(),  f->le_pxwidth.widget(),
                                        f->le_pxheight.widget(),    f->cb_cameras.entry(),
                                        f->b_close.widget()};
    for (GtkWidget* next : expected) {
        uitest::pressKey("Tab");
        EXPECT_EQ(next, focused()) << "expected " << G_OBJECT_TYPE_NAME(next) << ", focus on "
                                   << (focused() ? G_OBJECT_TYPE_NAME(focused()) : "nothing");
    }
    // The pixel-size edit still takes focus from the mouse.
    uitest::click(f->le_pxsize.widget());
    EXPECT_EQ(f->le_pxsize.widget(), focused());
}

// Tab never lands on the pixel-size edit, but from it (after a click) Tab and
// Shift+Tab go on in the tab order: to the focal length, back to Close.
TEST_F(MainWindow, TabFromThePixelSizeFollowsTheTabOrder) {
    struct {
        const char* key;
        bool shift;
        GtkWidget* lands;
    } const rows[] = {{"Tab", false, f->le_focallength.widget()}, {"Tab", true, f->b_close.widget()}};
    for (const auto& r : rows) {
        uitest::click(f->le_pxsize.widget());
        ASSERT_EQ(f->le_pxsize.widget(), focused());
        uitest::pressKey(r.key, false, r.shift);
        EXPECT_EQ(r.lands, focused()) << (r.shift ? "Shift+" : "") << r.key << ", focus on "
                                      << (focused() ? G_OBJECT_TYPE_NAME(focused()) : "nothing");
    }
    EXPECT_EQ("7.8", f->le_pxsize.text());
}
