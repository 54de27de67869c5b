// The mark of an input edit whose text is not the one Calculate uses: set by an
// emptied or refused text, cleared by the next text that converts, typed or
// written by a camera; driven with real keys, the real error box answered.
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "tests/window_fixture.h"

namespace {

// What the edit shows of its mark after one change: the text, whether it is
// marked, the tooltip's second line ("" without one) and whether screen
// readers are told "invalid entry".
struct Seen {
    std::string text;
    bool marked;
    std::string note;
    bool invalidEntry;
    bool operator==(const Seen&) const = default;
};

std::ostream& operator<<(std::ostream& out, const Seen& s) {
    return out << "{\"" << s.text << "\", " << (s.marked ? "marked" : "unmarked") << ", \"" << s.note << "\", "
               << (s.invalidEntry ? "invalid entry" : "valid") << "}";
}

bool hasInvalidEntryState(GtkWidget* widget) {
    AtkStateSet* states = atk_object_ref_state_set(gtk_widget_get_accessible(widget));
    bool invalid = atk_state_set_contains_state(states, ATK_STATE_INVALID_ENTRY);
    g_object_unref(states);
    return invalid;
}

Seen seenOn(widgets::LabeledEdit& edit) {
    std::string tooltip = edit.tooltip();
    std::size_t newline = tooltip.find('\n');
    return {edit.text(), edit.marked(), newline == std::string::npos ? "" : tooltip.substr(newline + 1),
            hasInvalidEntryState(edit.widget())};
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
         {{"", true, "Calculate uses 560", true}, {"2", false, "", false}, {"2x", true, "Calculate uses 2", true}}, 1},
        {"5 after the x", f->le_focallength, [&] {
             uitest::pressKey("End");
             uitest::typeText("5");
         },
         {{"2x5", true, "Calculate uses 2", true}}, 2},
        {"25 over all", f->le_focallength, [&] { typeOverAll(f->le_focallength, "25"); },
         {{"", true, "Calculate uses 2", true}, {"2", false, "", false}, {"25", false, "", false}}, 2},
        {"width cleared", f->le_pxwidth, [&] {
             selectAllIn(f->le_pxwidth);
             uitest::pressKey("BackSpace");
         },
         {{"", true, "Calculate uses 3032", true}}, 2},
        {"Atik 314 picked", f->le_pxwidth, [&] { pickFromList(f->cb_cameras, 7); }, {{"1392", false, "", false}}, 2},
        {"12a over 1392", f->le_pxwidth, [&] { typeOverAll(f->le_pxwidth, "12a"); },
         {{"", true, "Calculate uses 1392", true},
          {"1", false, "", false},
          {"12", false, "", false},
          {"12a", true, "Calculate uses 12", true}},
         3},
        {"$1F over 12a", f->le_pxwidth, [&] { typeOverAll(f->le_pxwidth, "$1F"); },
         {{"", true, "Calculate uses 12", true},
          {"$", true, "Calculate uses 12", true},
          {"$1", false, "", false},
          {"$1F", false, "", false}},
         4},
    };
    const std::string scale = f->le_corvantile.text();
    for (const Step& step : steps) {
        Recorder<Seen> recorder(step.edit, [&edit = step.edit] { return seenOn(edit); });
        step.act();
        EXPECT_EQ(step.seen, recorder.steps) << step.what;
        EXPECT_EQ(step.seen.back(), seenOn(step.edit)) << step.what << ": after the last change";
        EXPECT_EQ(step.boxes, answerer.seen.size()) << step.what;
    }
    EXPECT_EQ(25, f->focallength);
    EXPECT_EQ(31, f->pxwidth);
    EXPECT_EQ(scale, f->le_corvantile.text());  // marking calculates nothing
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
