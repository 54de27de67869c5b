// The main window as built from its layout: controls, window settings, focus
// order, the hidden binning group, the start results, the icon and the error box,
// and the X errors another program can cause.
#include <X11/Xlib.h>
#include <gdk/gdkx.h>

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "app/errorbox.h"
#include "calc/presets.h"
#include "tests/support/camera_table.h"
#include "tests/support/extended_values.h"
#include "tests/support/icofile.h"
#include "tests/support/icon_argb.h"
#include "tests/support/window_fixture.h"
#include "ui/binning.h"
#include "widgets/application.h"

namespace {

using widgets::ControlKind;

// The layout's numbers as the window must show them at 96 DPI; every other
// test reads the layout itself or asks the window. The texts are calc's: the
// start values, and the results they give.
struct Placed {
    const char* name;
    int left, top, width, height;    // width and height -1: sized to the text
    std::optional<std::string> text;  // none: hidden, and only asks for its place
};

std::vector<Placed> placed() {
    const calc::ResultTexts start = startResults();
    return {
        {"b_close", 8, 272, 75, 25, "Close"},
        {"le_pxsize", 88, 8, 80, 31, calc::kStartTexts.pxsize},
        {"le_focallength", 88, 101, 80, 31, calc::kStartTexts.focallength},
        {"b_calculate", 8, 151, 136, 25, "Calculate"},
        {"le_corvantile", 8, 180, 136, 31, start.scale},
        {"Label1", 10, 212, -1, -1, "Bilddiagonale"},
        {"l_imgdiagonal", 105, 212, -1, -1, start.diagonal},
        {"le_pxwidth", 88, 39, 80, 31, calc::kStartTexts.pxwidth},
        {"le_pxheight", 88, 70, 80, 31, calc::kStartTexts.pxheight},
        {"l_searchrad", 10, 244, -1, -1, start.searchradius},
        {"cb_cameras", 176, 39, 136, 33, calc::cameras.front().name},
        {"Label2", 179, 13, -1, -1, "Kamera"},
        {"rg_binning", 232, 80, 72, 96, std::nullopt},
    };
}

std::string textOf(widgets::Control* c) {
    switch (c->kind()) {
    case ControlKind::Button: return static_cast<widgets::Button*>(c)->caption();
    case ControlKind::Label: return static_cast<widgets::Label*>(c)->caption();
    case ControlKind::LabeledEdit: return static_cast<widgets::LabeledEdit*>(c)->text();
    case ControlKind::ComboBox: return static_cast<widgets::ComboBox*>(c)->text();
    case ControlKind::RadioGroup: break;
    }
    return {};
}

// The sizes of the icon the program registered, smallest first (test_icofile
// pins them written out).
std::vector<int> registeredSizes() {
    std::vector<int> sizes;
    for (const ico::IcoImage& image : ico::decodeIco(widgets::Application::instance().resource("MAINICON", "ICO")))
        sizes.push_back(image.width);
    std::ranges::sort(sizes);
    return sizes;
}

} // namespace

TEST_F(MainWindow, ControlsStandWhereTheLayoutPutsThem) {
    GtkWidget* client = GTK_WIDGET(f->client());
    const std::vector<Placed> all = placed();
    for (const Placed& p : all) {
        widgets::Control* c = f->findControl(p.name);
        ASSERT_NE(nullptr, c) << p.name;
        const bool shown = p.text.has_value();
        EXPECT_EQ(shown, static_cast<bool>(gtk_widget_get_mapped(c->widget()))) << p.name;
        GdkRectangle r = shown ? boundsIn(c->widget(), client) : askedFor(c->widget(), client);
        EXPECT_EQ(p.left, r.x) << p.name;
        EXPECT_EQ(p.top, r.y) << p.name;
        if (p.width >= 0) {
            EXPECT_EQ(p.width, r.width) << p.name;
            EXPECT_EQ(p.height, r.height) << p.name;
        }
        if (shown) {
            EXPECT_EQ(*p.text, textOf(c)) << p.name;
        }
    }
    EXPECT_EQ(all.size(), kTF_CORVANTILE.controls.size()) << "a control of the layout is not pinned here";
}

TEST_F(MainWindow, EditCaptionsStandThreePixelsAsideAndCentred) {
    struct {
        widgets::LabeledEdit& edit;
        const char* caption;
        bool onTheLeft;
    } const rows[] = {{f->le_pxsize, "Pixelgröße", true},        {f->le_focallength, "Brennweite", true},
                      {f->le_pxwidth, "Breite(px)", true},       {f->le_pxheight, "Höhe(px)", true},
                      {f->le_corvantile, "arcsec/pixel", false}};
    GtkWidget* client = GTK_WIDGET(f->client());
    for (const auto& row : rows) {
        EXPECT_STREQ(row.caption, gtk_label_get_text(GTK_LABEL(row.edit.label())));
        expectCaptionBeside(row.edit, row.onTheLeft, 3, client);
    }
}

TEST_F(MainWindow, NoTwoShownControlsOverlap) {
    GtkWidget* client = GTK_WIDGET(f->client());
    std::vector<std::pair<std::string, GdkRectangle>> shown;
    for (GtkWidget* w : childrenOf(client))
        if (gtk_widget_get_mapped(w)) shown.emplace_back(G_OBJECT_TYPE_NAME(w), boundsIn(w, client));
    ASSERT_EQ(shownChildrenCount(), shown.size());
    for (std::size_t i = 0; i < shown.size(); ++i)
        for (std::size_t j = i + 1; j < shown.size(); ++j)
            EXPECT_FALSE(gdk_rectangle_intersect(&shown[i].second, &shown[j].second, nullptr))
                << shown[i].first << " at " << shown[i].second.x << "," << shown[i].second.y << " and "
                << shown[j].first << " at " << shown[j].second.x << "," << shown[j].second.y;
}

TEST_F(MainWindow, WindowIsAFixedSizeMainWindowAtItsPlace) {
    EXPECT_STREQ("Corvantile", gtk_window_get_title(f->window()));
    int x = 0, y = 0;
    gdk_window_get_origin(GTK_WIDGET(f->window())->window, &x, &y);
    EXPECT_EQ(909, x);
    EXPECT_EQ(301, y);
    GtkAllocation client = GTK_WIDGET(f->client())->allocation;
    EXPECT_EQ(316, client.width);
    EXPECT_EQ(303, client.height);
    EXPECT_FALSE(gtk_window_get_resizable(f->window()));
    // What the window manager reads: a title bar with the window menu and a
    // frame without resize handles, and only moving and closing (flags:
    // functions and decorations given).
    EXPECT_EQ((std::vector<unsigned long>{1 | 2, GDK_FUNC_MOVE | GDK_FUNC_CLOSE,
                                          GDK_DECOR_BORDER | GDK_DECOR_TITLE | GDK_DECOR_MENU, 0, 0}),
              uitest::motifWmHints(GTK_WIDGET(f->window())));
}

// The program's only window is its main window: a utility window's type
// keeps it out of the task bar, the pager and the window switcher, and GNOME's
// and Xfce's window managers open it below the window that had the focus.
TEST_F(MainWindow, WindowIsAnApplicationsMainWindow) {
    GtkWidget* window = GTK_WIDGET(f->window());
    EXPECT_EQ(std::vector<std::string>{"_NET_WM_WINDOW_TYPE_NORMAL"}, uitest::atomNames(window, "_NET_WM_WINDOW_TYPE"));
    for (const std::string& state : uitest::atomNames(window, "_NET_WM_STATE")) {
        EXPECT_NE("_NET_WM_STATE_SKIP_TASKBAR", state);
        EXPECT_NE("_NET_WM_STATE_SKIP_PAGER", state);
    }
    EXPECT_TRUE(gtk_window_get_accept_focus(f->window()));
    EXPECT_TRUE(gtk_window_get_focus_on_map(f->window()));
}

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

TEST_F(MainWindow, BinningGroupIsNeverShownAndStaysAtOne) {
    GtkWidget* group = f->rg_binning.widget();
    EXPECT_FALSE(gtk_widget_get_visible(group));
    EXPECT_FALSE(gtk_widget_get_mapped(group));
    EXPECT_FALSE(gtk_widget_is_sensitive(group));
    EXPECT_EQ(0, f->rg_binning.itemIndex());
    EXPECT_EQ(1, f->binning);
    GtkWidget* client = GTK_WIDGET(f->client());
    GdkRectangle area = askedFor(group, client);
    for (GtkWidget* w : childrenOf(client)) {
        GdkRectangle r = boundsIn(w, client);
        if (gtk_widget_get_mapped(w)) {
            EXPECT_FALSE(gdk_rectangle_intersect(&area, &r, nullptr)) << G_OBJECT_TYPE_NAME(w);
        }
    }
}

// The group cannot be operated, but its handler is bound: each item chosen
// through the group's own buttons sets its factor, and no item leaves it.
TEST_F(MainWindow, BinningItemsSetTheirFactors) {
    std::vector<GtkWidget*> items;
    // From GTK's C code: a failed allocation ends the run rather than unwind through it.
    gtk_container_forall(GTK_CONTAINER(gtk_bin_get_child(GTK_BIN(f->rg_binning.widget()))),
                         +[](GtkWidget* item, gpointer all) noexcept {
                             static_cast<std::vector<GtkWidget*>*>(all)->push_back(item);
                         },
                         &items);
    ASSERT_EQ(3u, items.size());
    const struct {
        int item;
        int factor;
    } rows[] = {{1, 2}, {2, 4}, {0, 1}};
    for (const auto& r : rows) {
        gtk_toggle_button_set_active(GTK_TOGGLE_BUTTON(items[static_cast<std::size_t>(r.item)]), TRUE);
        EXPECT_EQ(r.item, f->rg_binning.itemIndex());
        EXPECT_EQ(r.factor, f->binning) << "item " << r.item;
    }
    EXPECT_EQ(std::nullopt, binningFactor(-1));
    EXPECT_EQ(std::nullopt, binningFactor(3));
}

// FormCreate sets calc's start values, and no edit's handler changes them.
TEST_F(MainWindow, StartStateIsCalcsStartValues) {
    calc::ScaleState start;
    start.setStartValues();
    EXPECT_TRUE(xt::sameBits(start.focallength, f->focallength)) << xt::text(f->focallength);
    EXPECT_TRUE(xt::sameBits(start.pxsize, f->pxsize)) << xt::text(f->pxsize);
    EXPECT_TRUE(xt::sameBits(start.binning, f->binning)) << xt::text(f->binning);
    EXPECT_EQ(start.pxwidth, f->pxwidth);
    EXPECT_EQ(start.pxheight, f->pxheight);
}

TEST_F(MainWindow, CameraListHoldsEveryCameraFirstOneShown) {
    uitest::click(listArrow(f->cb_cameras));
    GList* menus = gtk_menu_get_for_attach_widget(f->cb_cameras.widget());
    ASSERT_NE(nullptr, menus);
    std::vector<std::string> shown;
    GList* rows = gtk_container_get_children(GTK_CONTAINER(menus->data));
    for (GList* r = rows; r; r = r->next)
        if (GtkWidget* cell = gtk_bin_get_child(GTK_BIN(r->data)); cell && GTK_IS_CELL_VIEW(cell)) {
            GtkTreePath* path = gtk_cell_view_get_displayed_row(GTK_CELL_VIEW(cell));
            GtkTreeIter iter;
            gchar* name = nullptr;
            GtkTreeModel* model = gtk_combo_box_get_model(GTK_COMBO_BOX(f->cb_cameras.widget()));
            if (path && gtk_tree_model_get_iter(model, &iter, path)) gtk_tree_model_get(model, &iter, 0, &name, -1);
            shown.push_back(name ? name : "");
            g_free(name);
            if (path) gtk_tree_path_free(path);
        }
    g_list_free(rows);
    uitest::pressKey("Escape");
    std::vector<std::string> expected;
    for (const ExpectedCamera& camera : kExpectedCameras) expected.push_back(camera.name);
    EXPECT_EQ(expected, shown);
    EXPECT_EQ(0, f->cb_cameras.itemIndex());
    EXPECT_EQ(calc::cameras.front().name, f->cb_cameras.text());
}

TEST_F(MainWindow, CameraListReadsInTheWindowFont) {
    uitest::click(listArrow(f->cb_cameras));
    GList* menus = gtk_menu_get_for_attach_widget(f->cb_cameras.widget());
    ASSERT_NE(nullptr, menus);
    GtkWidget* menu = GTK_WIDGET(menus->data);
    ASSERT_TRUE(gtk_widget_get_mapped(menu));
    GList* rows = gtk_container_get_children(GTK_CONTAINER(menu));
    ASSERT_NE(nullptr, rows);
    PangoFontDescription* windowFont = pango_font_description_from_string(kTF_CORVANTILE.font);
    const PangoFontDescription* rowFont = gtk_widget_get_style(gtk_bin_get_child(GTK_BIN(rows->data)))->font_desc;
    EXPECT_TRUE(pango_font_description_equal(windowFont, rowFont)) << pango_font_description_to_string(rowFont);
    pango_font_description_free(windowFont);
    g_list_free(rows);
    uitest::pressKey("Escape");
}

TEST_F(MainWindow, WindowOffersTheRegisteredIconInAllSixSizes) {
    const std::vector<ico::IcoImage> registered =
        ico::decodeIco(widgets::Application::instance().resource("MAINICON", "ICO"));
    const std::vector<uitest::NetWmIconImage> offered = uitest::netWmIcon(GTK_WIDGET(f->window()));
    ASSERT_EQ(registered.size(), offered.size());
    for (const uitest::NetWmIconImage& image : offered) {  // in any order
        const auto same = std::ranges::find(registered, image.width, &ico::IcoImage::width);
        ASSERT_NE(registered.end(), same) << image.width << " px image is not in the icon";
        ASSERT_EQ(same->height, image.height);
        EXPECT_TRUE(argbOf(*same) == image.argb) << image.width << " px image differs";
    }
    std::vector<int> sizes = uitest::netWmIconSizes(GTK_WIDGET(f->window()));
    std::ranges::sort(sizes);
    EXPECT_EQ(registeredSizes(), sizes);

    // Window managers that read only the older hint get the 48-pixel image: its
    // colours, and a mask opaque where alpha is at least half.
    const uitest::WmHintsIcon hint = uitest::wmHintsIcon(GTK_WIDGET(f->window()));
    ASSERT_EQ(48, hint.width);
    ASSERT_EQ(48, hint.height);
    const auto image48 = std::ranges::find(registered, 48, &ico::IcoImage::width);
    ASSERT_NE(registered.end(), image48);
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
    EXPECT_EQ(registeredSizes(), sizes);
}

// Destroying the window, here with the camera list open, runs no handler: the
// controls may already be gone (under the sanitizers a stray one is a crash).
// Nor does the list outlive it: its grab left on GTK's stack sent every later
// event of the process to a widget no longer realized (Gtk-CRITICALs, then a
// crash in the next window's test).
TEST(MainWindowTeardown, RunsNoHandler) {
    auto f = std::make_unique<Tf_Corvantile>();
    uitest::showAndFocus(GTK_WIDGET(f->window()));
    int events = 0;
    for (const widgets::ControlLayout& row : kTF_CORVANTILE.controls)
        if (widgets::Control* c = f->findControl(row.name); c->onEvent)
            c->onEvent = [&events](widgets::Control*) { ++events; };
    uitest::click(listArrow(f->cb_cameras));
    GList* menus = gtk_menu_get_for_attach_widget(f->cb_cameras.widget());
    ASSERT_NE(nullptr, menus);
    GtkWidget* list = GTK_WIDGET(menus->data);
    ASSERT_EQ(list, gtk_grab_get_current()) << "the list did not open";
    g_object_ref(list);
    f.reset();
    uitest::settle();
    EXPECT_EQ(0, events);
    EXPECT_EQ(nullptr, gtk_grab_get_current()) << "the list's grab outlived the window";
    EXPECT_FALSE(gtk_widget_get_mapped(list)) << "the list outlived the window";
    g_object_unref(list);
}

TEST_F(MainWindow, OverflowShowsTheErrorBoxAndKeepsTheResults) {
    uitest::BoxAnswerer answerer;
    const std::string fieldOfView = f->l_imgdiagonal.tooltip(), radius = f->l_searchrad.tooltip();
    typeOverAll(f->le_pxsize, "1e4000");  // "1e" on the way is refused too, and answered with OK
    EXPECT_EQ(xt::dec("1e4000"), f->pxsize);
    std::size_t before = answerer.seen.size();
    uitest::click(f->b_calculate.widget());
    ASSERT_EQ(before + 1, answerer.seen.size());
    EXPECT_EQ("corvantile_window_tests", answerer.seen.back().title);
    EXPECT_EQ(app::errorBoxText("Floating point overflow"), answerer.seen.back().text);
    EXPECT_EQ(uitest::netWmIconSizes(GTK_WIDGET(f->window())), answerer.seen.back().iconSizes);
    const calc::ResultTexts start = startResults();
    EXPECT_EQ(start.scale, f->le_corvantile.text());
    EXPECT_EQ(start.diagonal, f->l_imgdiagonal.caption());
    EXPECT_EQ(start.searchradius, f->l_searchrad.caption());
    EXPECT_EQ(fieldOfView, f->l_imgdiagonal.tooltip());  // the old tooltips stay with the old results
    EXPECT_EQ(radius, f->l_searchrad.tooltip());
    // OK went back to the event loop: the window still works.
    typeOverAll(f->le_pxsize, "7.8");
    uitest::click(f->b_calculate.widget());
    EXPECT_EQ(before + 1, answerer.seen.size()) << answerer.seen.back().text;
    EXPECT_EQ(start.scale, f->le_corvantile.text());
}

// Another program's window can go between the X server naming it and a
// question about it (under the pointer, as another window closes): the
// pointer query fails, its reply says so, and the program goes on. Errors GDK
// expects still reach GDK.
TEST(XErrors, APointerQueryAboutAGoneWindowEndsNothing) {
    Display* dpy = GDK_DISPLAY_XDISPLAY(gdk_display_get_default());
    const Window gone = XCreateSimpleWindow(dpy, DefaultRootWindow(dpy), 0, 0, 1, 1, 0, 0, 0);
    XDestroyWindow(dpy, gone);
    Window root = None, child = None;
    int rootX = 0, rootY = 0, x = 0, y = 0;
    unsigned int buttons = 0;
    EXPECT_FALSE(XQueryPointer(dpy, gone, &root, &child, &rootX, &rootY, &x, &y, &buttons));
    XSync(dpy, False);
    gdk_error_trap_push();
    XWindowAttributes attributes;
    XGetWindowAttributes(dpy, gone, &attributes);
    EXPECT_EQ(BadWindow, gdk_error_trap_pop());
}
