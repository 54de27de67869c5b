// The window on a desktop set to larger text: a settings daemon announces
// Xft/DPI = 96 × 1024 × F, GTK draws the texts F times larger, and every
// pixel of the layout grows by F with them, so that no text is cut and the
// window still lies on the screen (the tests' Xvfb, xvfb::kScreen, is 1600 × 1200). A desktop
// set to smaller text leaves the layout at its own pixels and place, and so
// does a DPI not above 0. Any client may announce any DPI: the factor stops
// where the window with its frame would no longer fit the screen, and the
// program never ends on an X error, however large the announcement.
// A desktop whose scale is set anew while the program runs (a laptop docked
// to a 4K screen) gets the same window as a start at the new DPI would give,
// pixel for pixel, at the place it had or moved back just enough onto the
// screen; what the user typed, the marks and the focus stay.
#include <algorithm>
#include <array>
#include <climits>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "calc/presets.h"
#include "display/frame.h"
#include "tests/support/camera_list.h"
#include "tests/support/edit_typing.h"
#include "tests/support/window_fixture.h"
#include "tests/support/xsettingsd.h"
#include "xvfb/xvfb.h"

namespace {

struct Scaled {
    const char* name;
    std::int32_t dpi1024;  // the daemon's Xft/DPI
    double factor;         // the layout's: max(1, DPI ÷ 96), held to the screen
    int left, top;         // the window's place: (909, 301) × F, moved back onto the screen where it would leave it
    // Announced while the window runs, this DPI was the start's: the window
    // stays at its place, moved back onto the screen where it would leave it.
    std::optional<std::int32_t> from = std::nullopt;
};

void PrintTo(const Scaled& scaled, std::ostream* out) {
    *out << scaled.name;
}

// No window manager runs on the tests' screen to tell a frame: the one taken
// for a title bar at the DPI is, {8, 8, 32, 8} × DPI ÷ 96, no larger than at
// 384 DPI, {32, 32, 128, 32}. The screen holds the window at (1200 − 160) ÷ 303,
// 1085 × 1040 pixels, with the frame 1149 × 1200, at the bottom right:
// (1600 − 1149, 1200 − 1200).
const double kHeldToTheScreen =
    static_cast<double>(xvfb::kScreenHeight - display::assumedFrame(4).height()) / kTF_CORVANTILE.clientHeight;

// 0.75 (72 DPI) keeps the layout's own pixels; 1.25: 1136 + 395 + 20 fits; 1.5:
// 1364 + 474 + 24 would end at 1862, so 1600 − 498; 2: 1818 + 632 + 32 and
// 602 + 606 + 80 end past both edges, so 1600 − 664 and 1200 − 686. Then what
// any client may announce: 50 times 96 DPI (a window off every screen), 110
// times (an X error once) and the largest value.
const Scaled kScaled[] = {
    {"Times75", 73728, 1, 909, 301},
    {"Times125", 122880, 1.25, 1136, 376},
    {"Times150", 147456, 1.5, 1102, 452},
    {"Times200", 196608, 2, 936, 514},
    {"Times5000", 96 * 1024 * 50, kHeldToTheScreen, 451, 0},
    {"Times11000", 96 * 1024 * 110, kHeldToTheScreen, 451, 0},
    {"Largest", INT32_MAX, kHeldToTheScreen, 451, 0},
};

// The same DPIs announced while the window runs. Grown from 96 DPI at
// (909, 301): 2 ends with its frame at 1573 × 987, still on the screen; 50
// times would end at 2058 × 1501, so 1600 − 1149 and 1200 − 1200. Shrunk, the
// window stays where it was: at 1.5's place (1102, 452) or at the held
// scale's (451, 0).
const Scaled kChanged[] = {
    {"Times150From96", 147456, 1.5, 909, 301, 98304},
    {"Times200From96", 196608, 2, 909, 301, 98304},
    {"Times5000From96", 96 * 1024 * 50, kHeldToTheScreen, 451, 0, 98304},
    {"Times75From150", 73728, 1, 1102, 452, 147456},
    {"Times125From5000", 122880, 1.25, 451, 0, 96 * 1024 * 50},
    {"Times200From75", 196608, 2, 909, 301, 73728},
};

// A DPI not above 0 is no DPI: the window at 316 × 303 at its usual place.
const Scaled kNoDpi[] = {
    {"Zero", 0, 1, 909, 301},
    {"Negative", -96 * 1024, 1, 909, 301},
};

int gtkXftDpi() {
    gint dpi = 0;
    g_object_get(gtk_settings_get_default(), "gtk-xft-dpi", &dpi, nullptr);
    return dpi;
}


// The client area's shown children: the shown controls and the edits' captions.
std::vector<GtkWidget*> shownChildren(GtkWidget* client) {
    std::vector<GtkWidget*> shown;
    for (GtkWidget* w : childrenOf(client))
        if (gtk_widget_get_mapped(w)) shown.push_back(w);
    return shown;
}

// Every label and entry inside a widget, the widget included.
void collectTexts(GtkWidget* widget, std::vector<GtkWidget*>& out) {
    if (GTK_IS_LABEL(widget) || GTK_IS_ENTRY(widget)) out.push_back(widget);
    if (GTK_IS_CONTAINER(widget))
        // From GTK's C code: a failed allocation ends the run rather than unwind through it.
        gtk_container_forall(GTK_CONTAINER(widget), +[](GtkWidget* child, gpointer texts) noexcept {
            collectTexts(child, *static_cast<std::vector<GtkWidget*>*>(texts));
        }, &out);
}

// What GTK makes of an announced Xft/DPI: its setting's range is −1 (none)
// to 1024 DPI, and a DPI not above 0 leaves the screen's resolution unset (−1).
int gtkXftDpiOf(std::int32_t dpi1024) {
    return std::clamp(dpi1024, -1, 1024 * 1024);
}

// The Xft/DPI as GDK hands it to GTK: the daemon's announcement as it stands,
// whatever its value; without a daemon, one of GDK's own.
std::optional<int> gdkXftDpi() {
    GValue value = G_VALUE_INIT;
    g_value_init(&value, G_TYPE_INT);
    std::optional<int> dpi;
    if (gdk_screen_get_setting(gdk_screen_get_default(), "gtk-xft-dpi", &value)) dpi = g_value_get_int(&value);
    g_value_unset(&value);
    return dpi;
}

// GDK reads the announcement as X events; GTK's fonts take the new DPI once
// the screen's resolution has followed.
void waitForGtkToRead(std::int32_t dpi1024) {
    const int gtkDpi = gtkXftDpiOf(dpi1024);
    uitest::waitUntil([&] {
        return gdkXftDpi() == dpi1024 && gtkXftDpi() == gtkDpi &&
               gdk_screen_get_resolution(gdk_screen_get_default()) == (gtkDpi > 0 ? gtkDpi / 1024.0 : -1);
    }, "GTK to read Xft/DPI " + std::to_string(dpi1024));
}

// The window on a desktop whose settings daemon the fixture runs: started at
// one DPI, and told another while the window runs where a test asks.
class DesktopFixture : public MainWindow {
protected:
    void start(std::int32_t dpi1024) {
        announced_ = dpi1024;
        daemon_ = std::make_unique<xsettingsd::Daemon>(std::getenv("DISPLAY"), dpi1024);
        waitForGtkToRead(dpi1024);
        MainWindow::SetUp();
    }
    // Announces another DPI and waits until the window has followed it, to `factor`.
    void change(std::int32_t dpi1024, double factor) {
        announced_ = dpi1024;
        daemon_->announce(dpi1024);
        waitForGtkToRead(dpi1024);
        const int width = std::lround(kTF_CORVANTILE.clientWidth * factor);
        uitest::waitUntil([&] { return client()->allocation.width == width; }, "the window to follow the new DPI");
        uitest::settle();
    }
    void TearDown() override {
        MainWindow::TearDown();
        daemon_.reset();
        uitest::waitUntil([&] { return gdkXftDpi() != announced_ && gtkXftDpi() != gtkXftDpiOf(announced_); },
                          "GTK to drop the daemon's DPI");
    }
    // A key the height refuses, which brings up the error box.
    void typeARefusedKey() {
        uitest::click(f->le_pxheight.widget());
        uitest::pressKey("End");
        uitest::typeText("x");
    }
    GtkWidget* client() const { return GTK_WIDGET(f->client()); }

    std::unique_ptr<xsettingsd::Daemon> daemon_;
    std::int32_t announced_ = 0;
};

class ScaledDesktop : public DesktopFixture, public testing::WithParamInterface<Scaled> {
protected:
    void SetUp() override {
        const Scaled& scaled = GetParam();
        start(scaled.from.value_or(scaled.dpi1024));
        if (!scaled.from) return;
        // What a user had done before the change: the focal length emptied,
        // so marked, and its edit focused.
        selectAllIn(f->le_focallength);
        uitest::pressKey("Delete");
        ASSERT_TRUE(f->le_focallength.marked());
        change(scaled.dpi1024, F());
    }
    double F() const { return GetParam().factor; }
    // The announced DPI over 96: how large GTK would draw a text by itself.
    double dpiTimes() const { return GetParam().dpi1024 / (96.0 * 1024); }
};

// A window started at 96 DPI, for a change while a box or list is up.
class ChangedUnder : public DesktopFixture {
protected:
    void SetUp() override { start(98304); }
};
using ChangedUnderTheErrorBox = ChangedUnder;
using ChangedUnderTheCameraList = ChangedUnder;

std::string nameOf(const testing::TestParamInfo<Scaled>& info) {
    return info.param.name;
}

INSTANTIATE_TEST_SUITE_P(, ScaledDesktop, testing::ValuesIn(kScaled), nameOf);
INSTANTIATE_TEST_SUITE_P(Changed, ScaledDesktop, testing::ValuesIn(kChanged), nameOf);

using ChangedDesktop = ScaledDesktop;
INSTANTIATE_TEST_SUITE_P(, ChangedDesktop, testing::ValuesIn(kChanged), nameOf);

using DesktopWithoutAPositiveDpi = ScaledDesktop;
INSTANTIATE_TEST_SUITE_P(, DesktopWithoutAPositiveDpi, testing::ValuesIn(kNoDpi), nameOf);

} // namespace

TEST_P(DesktopWithoutAPositiveDpi, KeepsTheLayoutsPixelsAndPlace) {
    const GtkAllocation area = client()->allocation;
    EXPECT_EQ(kTF_CORVANTILE.clientWidth, area.width);
    EXPECT_EQ(kTF_CORVANTILE.clientHeight, area.height);
    int x = 0, y = 0;
    gdk_window_get_origin(GTK_WIDGET(f->window())->window, &x, &y);
    EXPECT_EQ(GetParam().left, x);
    EXPECT_EQ(GetParam().top, y);
    const display::TextScale& scale = static_cast<widgets::Form&>(*f).scale();
    EXPECT_EQ(1, scale.factor());
    EXPECT_FALSE(scale.capped());
}

TEST_P(ScaledDesktop, ClientAreaGrowsAndTheWindowStaysOnTheScreen) {
    const GtkAllocation area = client()->allocation;
    EXPECT_LE(std::abs(area.width - kTF_CORVANTILE.clientWidth * F()), 1) << area.width;
    EXPECT_LE(std::abs(area.height - kTF_CORVANTILE.clientHeight * F()), 1) << area.height;
    int x = 0, y = 0;
    gdk_window_get_origin(GTK_WIDGET(f->window())->window, &x, &y);
    EXPECT_EQ(GetParam().left, x);
    EXPECT_EQ(GetParam().top, y);
    EXPECT_LE(x + area.width, xvfb::kScreenWidth);
    EXPECT_LE(y + area.height, xvfb::kScreenHeight);
}

TEST_P(ScaledDesktop, ControlsStandAtTheirScaledLayoutRectangles) {
    auto near = [&](int actual, int layout) { return std::abs(actual - layout * F()) <= 1; };
    for (const widgets::ControlLayout& row : kTF_CORVANTILE.controls) {
        widgets::Control* c = f->findControl(row.name);
        ASSERT_NE(nullptr, c) << row.name;
        ASSERT_EQ(row.visible, static_cast<bool>(gtk_widget_get_mapped(c->widget()))) << row.name;
        const GdkRectangle r = row.visible ? boundsIn(c->widget(), client()) : askedFor(c->widget(), client());
        EXPECT_TRUE(near(r.x, row.left) && near(r.y, row.top)) << row.name << " at " << r.x << "," << r.y;
        // Labels size themselves to their text.
        if (row.kind != widgets::ControlKind::Label) {
            EXPECT_TRUE(near(r.width, row.width) && near(r.height, row.height))
                << row.name << " is " << r.width << " x " << r.height;
        }
    }
}

TEST_P(ScaledDesktop, CaptionsStandTheirScaledGapAsideAndCentred) {
    const long gap = std::lround(3 * F());
    for (const widgets::ControlLayout& row : kTF_CORVANTILE.controls)
        if (row.kind == widgets::ControlKind::LabeledEdit) {
            auto* edit = static_cast<widgets::LabeledEdit*>(f->findControl(row.name));
            expectCaptionBeside(*edit, row.labelSide == widgets::LabelSide::Left, gap, client());
        }
}

TEST_P(ScaledDesktop, ShownControlsLieInsideTheWindowAndNeverOverlap) {
    const std::vector<GtkWidget*> shown = shownChildren(client());
    ASSERT_EQ(shownChildrenCount(), shown.size());
    const GdkRectangle area{0, 0, client()->allocation.width, client()->allocation.height};
    const GdkRectangle binning = askedFor(f->rg_binning.widget(), client());
    std::vector<GdkRectangle> bounds;
    for (GtkWidget* w : shown) bounds.push_back(boundsIn(w, client()));
    for (std::size_t i = 0; i < shown.size(); ++i) {
        GdkRectangle inside;
        gdk_rectangle_intersect(&area, &bounds[i], &inside);
        EXPECT_TRUE(inside.width == bounds[i].width && inside.height == bounds[i].height)
            << G_OBJECT_TYPE_NAME(shown[i]) << " at " << bounds[i].x << "," << bounds[i].y << " reaches out";
        EXPECT_FALSE(gdk_rectangle_intersect(&binning, &bounds[i], nullptr))
            << G_OBJECT_TYPE_NAME(shown[i]) << " stands on the binning group's area";
        for (std::size_t j = i + 1; j < shown.size(); ++j)
            EXPECT_FALSE(gdk_rectangle_intersect(&bounds[i], &bounds[j], nullptr))
                << G_OBJECT_TYPE_NAME(shown[i]) << " at " << bounds[i].x << "," << bounds[i].y << " and "
                << G_OBJECT_TYPE_NAME(shown[j]) << " at " << bounds[j].x << "," << bounds[j].y;
    }
}

TEST_P(ScaledDesktop, NoTextIsCut) {
    std::vector<GtkWidget*> texts;
    for (GtkWidget* w : shownChildren(client())) collectTexts(w, texts);
    // One in each: a label or caption, a button's label, an edit's or the camera box's field.
    ASSERT_EQ(shownChildrenCount(), texts.size());
    for (GtkWidget* text : texts) {
        if (GTK_IS_LABEL(text)) {
            const char* caption = gtk_label_get_text(GTK_LABEL(text));
            EXPECT_GE(text->allocation.width, text->requisition.width) << caption;
            EXPECT_GE(text->allocation.height, text->requisition.height) << caption;
        } else {
            int width = 0, height = 0, areaWidth = 0, areaHeight = 0;
            pango_layout_get_pixel_size(gtk_entry_get_layout(GTK_ENTRY(text)), &width, &height);
            gdk_drawable_get_size(GTK_ENTRY(text)->text_area, &areaWidth, &areaHeight);
            const char* content = gtk_entry_get_text(GTK_ENTRY(text));
            EXPECT_LE(width, areaWidth) << content;
            EXPECT_LE(height, areaHeight) << content;
        }
    }
}

TEST_P(ScaledDesktop, SearchRadiusCharacterHeightGrows) {
    const PangoFontDescription* font = gtk_widget_get_style(f->l_searchrad.widget())->font_desc;
    EXPECT_STREQ("Sans", pango_font_description_get_family(font));
    EXPECT_EQ(PANGO_WEIGHT_BOLD, pango_font_description_get_weight(font));
    EXPECT_TRUE(pango_font_description_get_size_is_absolute(font));
    EXPECT_EQ(std::lround(18 * F()) * PANGO_SCALE, pango_font_description_get_size(font));
}

namespace {

// A window's own pixels as the X server shows them, row by row, RGB.
struct Pixels {
    int width = 0, height = 0;
    std::vector<guchar> rgb;
};

Pixels pixelsOf(GtkWidget* window) {
    uitest::settle();
    Pixels shot;
    gdk_drawable_get_size(window->window, &shot.width, &shot.height);
    GdkPixbuf* pixbuf =
        gdk_pixbuf_get_from_drawable(nullptr, window->window, nullptr, 0, 0, 0, 0, shot.width, shot.height);
    if (!pixbuf) throw std::runtime_error("the window could not be read");
    const guchar* pixels = gdk_pixbuf_get_pixels(pixbuf);
    const int stride = gdk_pixbuf_get_rowstride(pixbuf), channels = gdk_pixbuf_get_n_channels(pixbuf);
    for (int y = 0; y < shot.height; ++y)
        for (int x = 0; x < shot.width; ++x)
            shot.rgb.insert(shot.rgb.end(), pixels + y * stride + x * channels, pixels + y * stride + x * channels + 3);
    g_object_unref(pixbuf);
    return shot;
}

} // namespace

TEST_P(ChangedDesktop, KeepsTheValuesTheMarkAndTheFocus) {
    EXPECT_EQ(f->le_focallength.widget(), focused());
    EXPECT_TRUE(f->le_focallength.marked());
    EXPECT_EQ("", f->le_focallength.text());
    EXPECT_EQ(calc::kStartTexts.focallength, f->le_focallength.acceptedText());
    EXPECT_EQ(calc::kStartTexts.pxwidth, f->le_pxwidth.text());
}

// The window the change left, against one started at the new DPI with the
// same done to it; the Close button focused in both, where no cursor blinks.
TEST_P(ChangedDesktop, LooksAsAWindowStartedAtItsDpi) {
    gtk_widget_grab_focus(f->b_close.widget());
    const Pixels changed = pixelsOf(GTK_WIDGET(f->window()));
    f.reset();
    uitest::settle();
    MainWindow::SetUp();
    selectAllIn(f->le_focallength);
    uitest::pressKey("Delete");
    gtk_widget_grab_focus(f->b_close.widget());
    const Pixels started = pixelsOf(GTK_WIDGET(f->window()));
    ASSERT_EQ(started.width, changed.width);
    ASSERT_EQ(started.height, changed.height);
    std::size_t differ = 0, first = started.rgb.size();
    for (std::size_t i = 0; i < started.rgb.size(); ++i)
        if (started.rgb[i] != changed.rgb[i] && differ++ == 0) first = i;
    EXPECT_EQ(0u, differ) << "first at " << first / 3 % started.width << "," << first / 3 / started.width;
}

namespace {

// The pixel size of a widget's font as GTK draws it now: a point size at the
// screen's resolution, a pixel size as it stands.
double pixelSizeOf(GtkWidget* widget) {
    const PangoFontDescription* font = gtk_widget_get_style(widget)->font_desc;
    const double size = static_cast<double>(pango_font_description_get_size(font)) / PANGO_SCALE;
    if (pango_font_description_get_size_is_absolute(font)) return size;
    return size * gdk_screen_get_resolution(gtk_widget_get_screen(widget)) / 72;
}

// The first label of a message box's text.
GtkWidget* messageLabelOf(GtkWidget* box) {
    return uitest::shownLabelIn(gtk_message_dialog_get_message_area(GTK_MESSAGE_DIALOG(box)));
}

} // namespace

// The error box reads as the window does: the program's 9 points, 12 pixels at
// 96 DPI, grow with the desktop's DPI only as far as the window's factor, so
// that a box over a window held to the screen fits the screen too.
TEST_P(ScaledDesktop, ErrorBoxReadsAtTheWindowsScaleWithBothButtonsOnTheScreen) {
    uitest::BoxAnswerer answerer;
    double pixels = 0;
    bool buttonsOnScreen = false;
    answerer.inspect = [&](GtkWidget* box) {
        pixels = pixelSizeOf(messageLabelOf(box));
        buttonsOnScreen = uitest::buttonsOnScreen(box);
    };
    typeARefusedKey();
    ASSERT_EQ(1u, answerer.seen.size());
    EXPECT_TRUE(buttonsOnScreen);
    EXPECT_NEAR(12 * std::min(dpiTimes(), F()), pixels, 0.5);
}

// The box's icons grow with its text, at the window's factor: GTK draws its
// stock icons at their 96-DPI pixels (a dialog's 48, a button's 20) unless the
// program sets other sizes.
TEST_P(ScaledDesktop, ErrorBoxIconsGrowWithTheWindow) {
    uitest::BoxAnswerer answerer;
    std::vector<int> widths;
    answerer.inspect = [&](GtkWidget* box) {
        widths.push_back(gtk_message_dialog_get_image(GTK_MESSAGE_DIALOG(box))->requisition.width);
        for (int response : {GTK_RESPONSE_OK, GTK_RESPONSE_CANCEL}) {
            GtkWidget* button = gtk_dialog_get_widget_for_response(GTK_DIALOG(box), response);
            widths.push_back(gtk_button_get_image(GTK_BUTTON(button))->requisition.width);
        }
    };
    typeARefusedKey();
    ASSERT_EQ(1u, answerer.seen.size());
    const int dialog = std::lround(48 * F()), button = std::lround(20 * F());
    EXPECT_EQ((std::vector<int>{dialog, button, button}), widths);
}

// The desktop's scale changed while the error box waits for its answer: the
// window behind it follows, the box stays on the screen, and its answer is the
// user's as ever (OK: the program goes on, the refused text kept).
TEST_F(ChangedUnderTheErrorBox, TheWindowFollowsAndTheAnswerStands) {
    uitest::BoxAnswerer answerer(uitest::BoxAnswerer::Answer::PressReturn);
    bool buttonsOnScreen = false;
    answerer.inspect = [&](GtkWidget* box) {
        change(96 * 1024 * 50, kHeldToTheScreen);
        buttonsOnScreen = uitest::buttonsOnScreen(box);
    };
    typeARefusedKey();
    ASSERT_EQ(1u, answerer.seen.size());
    EXPECT_TRUE(buttonsOnScreen);
    EXPECT_EQ("2016x", f->le_pxheight.text());
    EXPECT_TRUE(f->le_pxheight.marked());
    EXPECT_EQ(kHeldToTheScreen, static_cast<widgets::Form&>(*f).scale().factor());
    // The program goes on: the next key reaches the edit.
    uitest::pressKey("BackSpace");
    EXPECT_EQ("2016", f->le_pxheight.text());
    EXPECT_FALSE(f->le_pxheight.marked());
}

// A box moved partly off the left or the top of the screen grows where it
// stands at a change of the desktop's scale: it is moved back just enough to
// lie on the screen, along that side alone. Each row its own box and change.
TEST_F(ChangedUnderTheErrorBox, ABoxPartlyOffTheLeftOrTheTopIsMovedBackOntoTheScreen) {
    struct {
        const char* side;
        GdkPoint movedTo, backAt;
        std::int32_t dpi1024;
        double factor;
    } const rows[] = {
        {"left", {-60, 300}, {0, 300}, 147456, 1.5},
        {"top", {300, -40}, {300, 0}, 196608, 2},
    };
    for (const auto& r : rows) {
        uitest::BoxAnswerer answerer(uitest::BoxAnswerer::Answer::PressReturn);
        GdkPoint at{};
        answerer.inspect = [&](GtkWidget* box) {
            gtk_window_move(GTK_WINDOW(box), r.movedTo.x, r.movedTo.y);
            uitest::waitUntil([&] {
                gdk_window_get_origin(box->window, &at.x, &at.y);
                return at.x == r.movedTo.x && at.y == r.movedTo.y;
            }, "the box to stand where it was moved");
            change(r.dpi1024, r.factor);
            gdk_window_get_origin(box->window, &at.x, &at.y);
        };
        typeARefusedKey();
        ASSERT_EQ(1u, answerer.seen.size()) << r.side;
        EXPECT_EQ(r.backAt.x, at.x) << r.side;
        EXPECT_EQ(r.backAt.y, at.y) << r.side;
    }
}

// The camera list reads as the window does too.
TEST_P(ScaledDesktop, CameraListReadsAtTheWindowsScale) {
    uitest::click(listArrow(f->cb_cameras));
    GList* menus = gtk_menu_get_for_attach_widget(f->cb_cameras.widget());
    ASSERT_NE(nullptr, menus);
    GList* rows = gtk_container_get_children(GTK_CONTAINER(menus->data));
    // Each row shows its camera in a cell view.
    GtkWidget* row = rows ? gtk_bin_get_child(GTK_BIN(rows->data)) : nullptr;
    g_list_free(rows);
    ASSERT_NE(nullptr, row);
    EXPECT_NEAR(12 * std::min(dpiTimes(), F()), pixelSizeOf(row), 0.5);
    uitest::pressKey("Escape");
}

// So do the tooltips.
TEST_P(ScaledDesktop, TooltipReadsAtTheWindowsScale) {
    uitest::hover(f->le_focallength.widget());
    uitest::waitUntil([&] { return uitest::shownTooltip() == f->le_focallength.tooltip(); },
                      "the focal length's tooltip");
    GtkWidget* label = uitest::shownTooltipLabel();
    ASSERT_NE(nullptr, label);
    EXPECT_NEAR(12 * std::min(dpiTimes(), F()), pixelSizeOf(label), 0.5);
}

// A list open as the scale changes stood at the old place and size: it is
// closed, as a click elsewhere closes it, and leaves no grab behind.
TEST_F(ChangedUnderTheCameraList, TheListClosesAndTheKeysReachTheWindow) {
    uitest::click(listArrow(f->cb_cameras));
    GtkWidget* menu = GTK_WIDGET(gtk_menu_get_for_attach_widget(f->cb_cameras.widget())->data);
    ASSERT_TRUE(gtk_widget_get_mapped(menu));
    change(196608, 2);
    EXPECT_FALSE(gtk_widget_get_mapped(menu));
    EXPECT_EQ(nullptr, gtk_grab_get_current());
    typeOverAll(f->le_focallength, "1000");
    EXPECT_EQ("1000", f->le_focallength.text());
    EXPECT_EQ(calc::cameras.front().name, f->cb_cameras.text());
}

namespace {

// A frame as a window manager tells it on the window, and the window fitted to it.
struct Told {
    const char* name;
    std::array<long, 4> extents;  // left, right, top, bottom
    double factor;                // (1200 − top − bottom) ÷ 303
    int left, top;                // the frame's place: from (451, 0), moved back onto the screen
};

void PrintTo(const Told& told, std::ostream* out) {
    *out << told.name;
}

// Started at 50 times 96 DPI, the window is fitted to the frame taken, 64 × 160
// pixels, at (451, 0). GNOME's title bar at 384 DPI is 72 pixels high and it
// draws no borders: the window grows to 1176 × 1128, so 1600 − 1176. openbox's
// frame, 2 × 21: 1230 × 1179, 1232 wide with its frame, so 1600 − 1232.
const Told kTold[] = {
    {"GnomesAt384Dpi", {0, 0, 72, 0}, (1200.0 - 72) / 303, 424, 0},
    {"Openboxs", {1, 1, 20, 1}, (1200.0 - 21) / 303, 368, 0},
};

class ToldFrame : public DesktopFixture, public testing::WithParamInterface<Told> {
protected:
    void SetUp() override { start(96 * 1024 * 50); }
};

INSTANTIATE_TEST_SUITE_P(, ToldFrame, testing::ValuesIn(kTold),
                         [](const testing::TestParamInfo<Told>& info) { return std::string(info.param.name); });

} // namespace

// A window manager tells the frame it draws as the window maps, and again when
// it draws another (GNOME's title bar follows the DPI): the window is fitted to
// that frame, as large as lets it lie on the screen with it.
TEST_P(ToldFrame, TheWindowIsFittedToTheFrameTheWindowManagerTells) {
    GdkWindow* window = GTK_WIDGET(f->window())->window;
    gdk_property_change(window, gdk_atom_intern_static_string("_NET_FRAME_EXTENTS"),
                        gdk_atom_intern_static_string("CARDINAL"), 32, GDK_PROP_MODE_REPLACE,
                        reinterpret_cast<const guchar*>(GetParam().extents.data()), 4);
    const int width = std::lround(kTF_CORVANTILE.clientWidth * GetParam().factor);
    uitest::waitUntil([&] { return client()->allocation.width == width; }, "the window to fit the frame told");
    uitest::settle();
    EXPECT_EQ(GetParam().factor, static_cast<widgets::Form&>(*f).scale().factor());
    EXPECT_EQ(std::lround(kTF_CORVANTILE.clientHeight * GetParam().factor), client()->allocation.height);
    int x = 0, y = 0;
    gdk_window_get_origin(window, &x, &y);
    EXPECT_EQ(GetParam().left, x);
    EXPECT_EQ(GetParam().top, y);
}

namespace {

using FramedErrorBox = ChangedUnder;

} // namespace

// The window manager tells the error box's frame, or tells another while the
// box waits (GNOME's title bar grows with the DPI, 786 pixels high at 4800):
// the box moves just enough for its frame to lie on the screen too.
TEST_F(FramedErrorBox, MovesSoThatItsFrameLiesOnTheScreen) {
    uitest::BoxAnswerer answerer;
    const std::array<long, 4> extents{0, 0, 786, 0};
    int bottom = 0, frameTop = 0;
    answerer.inspect = [&](GtkWidget* box) {
        gdk_property_change(box->window, gdk_atom_intern_static_string("_NET_FRAME_EXTENTS"),
                            gdk_atom_intern_static_string("CARDINAL"), 32, GDK_PROP_MODE_REPLACE,
                            reinterpret_cast<const guchar*>(extents.data()), 4);
        // No window manager runs: the box stands where its frame's corner would.
        auto frameBottom = [&] {
            int x = 0, y = 0;
            gdk_window_get_origin(box->window, &x, &y);
            frameTop = y;
            return y + static_cast<int>(extents[2]) + box->allocation.height;
        };
        uitest::waitUntil([&] { return frameBottom() <= xvfb::kScreenHeight; }, "the box's frame to lie on the screen");
        bottom = frameBottom();
    };
    typeARefusedKey();
    ASSERT_EQ(1u, answerer.seen.size());
    EXPECT_GE(frameTop, 0);
    EXPECT_LE(bottom, xvfb::kScreenHeight);
}
