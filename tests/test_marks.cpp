// The mark of an input edit whose text is not the one Calculate uses: set by an
// emptied or refused text, cleared by the next text that converts, typed or
// written by a camera; driven with real keys, the real error box answered.
// Its frame is read from the screen's pixels, under the theme the process
// runs with (tests/CMakeLists.txt runs MarkLook.* again under a dark one).
#include <array>
#include <cmath>
#include <cstdlib>
#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "tests/support/window_fixture.h"

namespace {

// What the edit shows of its mark after one change: the text, whether it is
// marked and the tooltip's second line ("" without one).
struct Seen {
    std::string text;
    bool marked;
    std::string note;
    bool operator==(const Seen&) const = default;
};

std::ostream& operator<<(std::ostream& out, const Seen& s) {
    return out << "{\"" << s.text << "\", " << (s.marked ? "marked" : "unmarked") << ", \"" << s.note << "\"}";
}

Seen seenOn(widgets::LabeledEdit& edit) {
    std::string tooltip = edit.tooltip();
    std::size_t newline = tooltip.find('\n');
    return {edit.text(), edit.marked(), newline == std::string::npos ? "" : tooltip.substr(newline + 1)};
}

bool hasInvalidEntryState(GtkWidget* widget) {
    AtkStateSet* states = atk_object_ref_state_set(gtk_widget_get_accessible(widget));
    bool invalid = atk_state_set_contains_state(states, ATK_STATE_INVALID_ENTRY);
    g_object_unref(states);
    return invalid;
}

// What screen readers are told of an edit once it has settled: "invalid
// entry" or not, and its description.
struct Told {
    bool invalidEntry;
    std::string description;
    bool operator==(const Told&) const = default;
};

std::ostream& operator<<(std::ostream& out, const Told& t) {
    return out << "{" << (t.invalidEntry ? "invalid entry" : "valid") << ", \"" << t.description << "\"}";
}

Told toldOf(widgets::LabeledEdit& edit) {
    const char* description = atk_object_get_description(gtk_widget_get_accessible(edit.widget()));
    return {hasInvalidEntryState(edit.widget()), description ? description : ""};
}

// What a screen reader would be told of a marked edit: its tooltip, mark
// included, as its description, and "invalid entry".
Told toldWhen(const widgets::LabeledEdit& edit, bool marked) {
    return {marked, edit.tooltip()};
}

// WCAG's contrast ratio of two colours.
double contrast(const GdkColor& a, const GdkColor& b) {
    auto luminance = [](const GdkColor& c) {
        auto channel = [](guint16 v) {
            double x = v / 65535.0;
            return x <= 0.03928 ? x / 12.92 : std::pow((x + 0.055) / 1.055, 2.4);
        };
        return 0.2126 * channel(c.red) + 0.7152 * channel(c.green) + 0.0722 * channel(c.blue);
    };
    double la = luminance(a), lb = luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

} // namespace

using Marks = MainWindow;

TEST_F(Marks, SetByEmptyOrRefusedTextsClearedByTheNextThatConverts) {
    uitest::BoxAnswerer answerer;
    struct Step {
        const char* what;
        widgets::LabeledEdit& edit;
        std::function<void()> act;
        std::vector<Seen> seen;  // after each change of the edit, in order
        std::size_t boxes;       // error boxes so far
    };
    const Step steps[] = {
        {"2x over 560", f->le_focallength, [&] { typeOverAll(f->le_focallength, "2x"); },
         {{"", true, "Calculate uses 560"}, {"2", false, ""}, {"2x", true, "Calculate uses 2"}}, 1},
        {"5 after the x", f->le_focallength, [&] {
             uitest::pressKey("End");
             uitest::typeText("5");
         },
         {{"2x5", true, "Calculate uses 2"}}, 2},
        {"25 over all", f->le_focallength, [&] { typeOverAll(f->le_focallength, "25"); },
         {{"", true, "Calculate uses 2"}, {"2", false, ""}, {"25", false, ""}}, 2},
        {"width cleared", f->le_pxwidth, [&] {
             selectAllIn(f->le_pxwidth);
             uitest::pressKey("BackSpace");
         },
         {{"", true, "Calculate uses 3032"}}, 2},
        {"Atik 314 picked", f->le_pxwidth, [&] { pickFromList(f->cb_cameras, 7); }, {{"1392", false, ""}}, 2},
        {"12a over 1392", f->le_pxwidth, [&] { typeOverAll(f->le_pxwidth, "12a"); },
         {{"", true, "Calculate uses 1392"}, {"1", false, ""}, {"12", false, ""}, {"12a", true, "Calculate uses 12"}},
         3},
        {"$1F over 12a", f->le_pxwidth, [&] { typeOverAll(f->le_pxwidth, "$1F"); },
         {{"", true, "Calculate uses 12"}, {"$", true, "Calculate uses 12"}, {"$1", false, ""}, {"$1F", false, ""}},
         4},
    };
    const std::string scale = f->le_corvantile.text();
    for (const Step& step : steps) {
        Recorder<Seen> recorder(step.edit, [&edit = step.edit] { return seenOn(edit); });
        step.act();
        EXPECT_EQ(step.seen, recorder.steps) << step.what;
        EXPECT_EQ(step.seen.back(), seenOn(step.edit)) << step.what << ": after the last change";
        EXPECT_EQ(toldWhen(step.edit, step.seen.back().marked), toldOf(step.edit)) << step.what;
        EXPECT_EQ(step.boxes, answerer.seen.size()) << step.what;
    }
    EXPECT_EQ(25, f->focallength);
    EXPECT_EQ(31, f->pxwidth);
    EXPECT_EQ(scale, f->le_corvantile.text());  // marking calculates nothing
}

// Screen readers announce each change of the description and of "invalid
// entry" they are told of. A key typed over a selection empties the edit first
// (marked) and then fills it (unmarked): told of each, a screen reader said the
// tooltip twice, with and without the mark. They are told of the state the edit
// settles in after the key, and only of a change.
TEST_F(Marks, ScreenReadersAreToldTheStateAnEditSettlesInOnce) {
    uitest::BoxAnswerer answerer;
    widgets::LabeledEdit& edit = f->le_focallength;
    AtkObject* accessible = gtk_widget_get_accessible(edit.widget());
    int descriptions = 0, states = 0;
    const gulong heard[] = {
        widgets::connect<void(AtkObject*, gpointer)>(accessible, "property-change::accessible-description",
                                                     [&](AtkObject*, gpointer) { ++descriptions; }),
        widgets::connect<void(AtkObject*, gchar*, gboolean)>(accessible, "state-change::invalid-entry",
                                                             [&](AtkObject*, gchar*, gboolean) { ++states; }),
    };
    struct {
        const char* what;
        std::function<void()> act;
        bool marked;
        int descriptions, states;  // changes announced
    } const steps[] = {
        {"1 over the selected 560", [&] { typeOverAll(edit, "1"); }, false, 0, 0},
        {"x after it", [&] { uitest::typeText("x"); }, true, 1, 1},
        {"2 over the selected 1x", [&] { typeOverAll(edit, "2"); }, false, 1, 1},
        {"emptied", [&] { uitest::pressKey("BackSpace"); }, true, 1, 1},
        {"3 typed into the emptied edit", [&] { uitest::typeText("3"); }, false, 1, 1},
    };
    for (const auto& step : steps) {
        descriptions = states = 0;
        step.act();
        EXPECT_EQ(step.marked, edit.marked()) << step.what;
        EXPECT_EQ(toldWhen(edit, step.marked), toldOf(edit)) << step.what;
        EXPECT_EQ(step.descriptions, descriptions) << step.what << ": descriptions announced";
        EXPECT_EQ(step.states, states) << step.what << ": invalid-entry changes announced";
    }
    for (gulong id : heard) g_signal_handler_disconnect(accessible, id);
}

TEST_F(Marks, AMarkedEditIsRedAndNothingElseChanges) {
    struct Look {
        GdkColor text;
        GdkRectangle at;
        std::string font;
    };
    auto lookOf = [](GtkWidget* w) {
        GtkStyle* style = gtk_widget_get_style(w);
        char* font = pango_font_description_to_string(style->font_desc);
        Look look{style->text[GTK_STATE_NORMAL], {w->allocation.x, w->allocation.y, w->allocation.width,
                                                   w->allocation.height}, font};
        g_free(font);
        return look;
    };
    auto same = [](const Look& a, const Look& b) {
        return gdk_color_equal(&a.text, &b.text) && a.at.x == b.at.x && a.at.y == b.at.y &&
               a.at.width == b.at.width && a.at.height == b.at.height && a.font == b.font;
    };
    const std::vector<GtkWidget*> all = childrenOf(GTK_WIDGET(f->client()));
    std::vector<Look> before;
    for (GtkWidget* w : all) before.push_back(lookOf(w));

    selectAllIn(f->le_focallength);
    uitest::pressKey("BackSpace");
    ASSERT_TRUE(f->le_focallength.marked());
    uitest::settle();
    GtkStyle* style = gtk_widget_get_style(f->le_focallength.widget());
    const GdkColor& red = style->text[GTK_STATE_NORMAL];
    EXPECT_GT(red.red, 2 * std::max(red.green, red.blue)) << red.red << " " << red.green << " " << red.blue;
    EXPECT_GE(contrast(red, style->base[GTK_STATE_NORMAL]), 4.5);
    for (std::size_t i = 0; i < all.size(); ++i) {
        if (all[i] == f->le_focallength.widget()) {
            EXPECT_FALSE(gdk_color_equal(&before[i].text, &red));
            Look now = lookOf(all[i]);
            now.text = before[i].text;
            EXPECT_TRUE(same(before[i], now)) << "the marked edit moved, resized or changed its font";
        } else {
            EXPECT_TRUE(same(before[i], lookOf(all[i]))) << G_OBJECT_TYPE_NAME(all[i]) << " changed";
        }
    }

    // The next text that converts gives the theme's colour back.
    uitest::typeText("8");
    EXPECT_FALSE(f->le_focallength.marked());
    for (std::size_t i = 0; i < all.size(); ++i)
        EXPECT_TRUE(same(before[i], lookOf(all[i]))) << G_OBJECT_TYPE_NAME(all[i]) << " changed";
}

namespace {

using Rgb = std::array<guint8, 3>;

GdkColor colourOf(const Rgb& p) {
    return {0, static_cast<guint16>(p[0] * 257), static_cast<guint16>(p[1] * 257), static_cast<guint16>(p[2] * 257)};
}

// A widget's own window as the X server shows it on the screen.
class Screenshot {
public:
    explicit Screenshot(GtkWidget* widget) {
        int x = 0, y = 0;
        gdk_window_get_origin(widget->window, &x, &y);
        gdk_drawable_get_size(widget->window, &width, &height);
        GdkPixbuf* shot =
            gdk_pixbuf_get_from_drawable(nullptr, gdk_get_default_root_window(), nullptr, x, y, 0, 0, width, height);
        if (!shot) throw std::runtime_error("no screenshot");
        const guchar* pixels = gdk_pixbuf_get_pixels(shot);
        const int stride = gdk_pixbuf_get_rowstride(shot), channels = gdk_pixbuf_get_n_channels(shot);
        for (int row = 0; row < height; ++row)
            for (int col = 0; col < width; ++col) {
                const guchar* p = pixels + row * stride + col * channels;
                pixels_.push_back({p[0], p[1], p[2]});
            }
        g_object_unref(shot);
    }
    Rgb at(int x, int y) const { return pixels_[static_cast<std::size_t>(y * width + x)]; }
    // The pixels within `frame` of the window's edge, row by row.
    std::vector<Rgb> ring(int frame) const {
        std::vector<Rgb> out;
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x)
                if (x < frame || y < frame || x >= width - frame || y >= height - frame) out.push_back(at(x, y));
        return out;
    }
    int width = 0, height = 0;

private:
    std::vector<Rgb> pixels_;
};

bool reddish(const Rgb& p) {
    return p[0] > 2 * std::max(p[1], p[2]);
}

// Empties the edit, as a person does, its look on the screen taken before
// (the edit focused, all its text selected) and after.
struct Emptied {
    Screenshot before, after;
};
Emptied emptyOnScreen(widgets::LabeledEdit& edit) {
    selectAllIn(edit);
    uitest::settle();
    Screenshot before(edit.widget());
    uitest::pressKey("BackSpace");
    EXPECT_TRUE(edit.marked());
    uitest::settle();
    return {before, Screenshot(edit.widget())};
}

} // namespace

class MarkLook : public MainWindow {
protected:
    // The frame's width, the layout's 2 pixels at the window's scale.
    int frame() const { return static_cast<const widgets::Form&>(*f).scale()(2); }
};

// The mark's red text shows nothing on an emptied edit, which kept its last
// value: a frame in the mark's colour does, reading against the edit's base
// under any theme, and goes with the mark.
TEST_F(MarkLook, AnEmptiedEditShowsItsMarkAsAFrame) {
    widgets::LabeledEdit& edit = f->le_focallength;
    const Emptied shots = emptyOnScreen(edit);
    const Screenshot& after = shots.after;
    const Rgb base = after.at(after.width / 2, after.height / 2);  // the empty text area
    if (const char* theme = std::getenv("CORVANTILE_TEST_THEME"); theme && std::string(theme) == "dark") {
        ASSERT_LT(contrast(colourOf(base), GdkColor{0, 0, 0, 0}), 2) << "the dark theme is not in use";
    }
    int unmarked = 0, faint = 0;
    for (const Rgb& p : after.ring(frame())) {
        if (!reddish(p)) ++unmarked;
        if (contrast(colourOf(p), colourOf(base)) < 3) ++faint;
    }
    EXPECT_EQ(0, unmarked) << "pixels of the edit's edge that are not the mark's red";
    EXPECT_EQ(0, faint) << "pixels of the frame that do not stand out from the base 3:1";
    int redBefore = 0;
    for (const Rgb& p : shots.before.ring(frame())) redBefore += reddish(p);
    EXPECT_LT(redBefore, 4) << "the theme's own frame is red already: the test sees nothing";

    // The next text that converts clears the mark: the theme's frame is back, to the pixel.
    uitest::typeText("8");
    ASSERT_FALSE(edit.marked());
    uitest::settle();
    EXPECT_TRUE(shots.before.ring(frame()) == Screenshot(edit.widget()).ring(frame()));
}

// Where the theme names an "error_color" that stands out from the base, the
// frame takes it; one that does not, the frame's own red.
TEST_F(MarkLook, TheFrameTakesTheThemesErrorColourWhereItStandsOut) {
    const GdkColor& base = gtk_widget_get_style(f->le_pxwidth.widget())->base[GTK_STATE_NORMAL];
    char* faint = gdk_color_to_string(&base);
    struct {
        widgets::LabeledEdit& edit;
        const char* name;
        std::string errorColour;  // the style's
        bool taken;
    } const rows[] = {
        {f->le_pxwidth, "marks-magenta", "#ff00ff", true},  // 3:1 and more on white and on a dark base
        {f->le_pxheight, "marks-faint", faint, false},      // the base colour itself
    };
    g_free(faint);
    for (const auto& row : rows) {
        const std::string rc = std::string("style \"") + row.name + "\" { color[\"error_color\"] = \"" + row.errorColour +
                               "\" }\nwidget \"*." + row.name + "\" style \"" + row.name + "\"\n";
        gtk_rc_parse_string(rc.c_str());
        gtk_widget_set_name(row.edit.widget(), row.name);
        const Screenshot after = emptyOnScreen(row.edit).after;
        GdkColor named;
        gdk_color_parse(row.errorColour.c_str(), &named);
        int other = 0;
        for (const Rgb& p : after.ring(frame())) {
            const GdkColor shown = colourOf(p);
            if (row.taken ? !gdk_color_equal(&named, &shown) : !reddish(p)) ++other;
        }
        EXPECT_EQ(0, other) << row.name << ": pixels of the frame in another colour";
    }
}
