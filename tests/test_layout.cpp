// The main window's controls as built from its layout: where each stands with
// its start text, the edits' captions, that no two overlap, the hidden binning
// group, the start state and the camera list.
#include <optional>
#include <string>
#include <vector>

#include "calc/presets.h"
#include "tests/support/extended_values.h"
#include "tests/support/window_fixture.h"
#include "ui/binning.h"

namespace {

using widgets::ControlKind;

// The layout's numbers as the window must show them at 96 DPI; every other
// test reads the layout itself or asks the window. The texts are calc's: the
// start values, and the results they give.
struct Placed {
    // Must be a name that findControl knows; an unknown one ends the test at its null check.
    const char* name;
    int left, top, width, height;    // width and height -1: sized to the text
    std::optional<std::string> text;  // none: hidden, and only asks for its place
};

// Built on each call, since three of the texts come from startResults(). The rows may stand in any
// order because the test looks controls up by name, but there must be as many as the layout has
// controls: the test compares the two counts.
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

// Picks the accessor by the control's kind, which must agree with its real class because the casts
// are unchecked. A radio group has no single text and gives an empty string; its row in placed()
// has no text, so the layout test does not ask for one.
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

} // namespace

TEST_F(MainWindow, ControlsStandWhereTheLayoutPutsThem) {
    GtkWidget* client = GTK_WIDGET(f->client());
    const std::vector<Placed> all = placed();
    for (const Placed& p : all) {
        // The assert has to end the test here, as the control is dereferenced right after.
        widgets::Control* c = f->findControl(p.name);
        ASSERT_NE(nullptr, c) << p.name;
        const bool shown = p.text.has_value();
        EXPECT_EQ(shown, static_cast<bool>(gtk_widget_get_mapped(c->widget()))) << p.name;
        // A control that is not mapped is measured by the place it asks for instead of the bounds
        // it has on screen.
        GdkRectangle r = shown ? boundsIn(c->widget(), client) : askedFor(c->widget(), client);
        EXPECT_EQ(p.left, r.x) << p.name;
        EXPECT_EQ(p.top, r.y) << p.name;
        // Controls sized to their text depend on the font, so for them just the left and top are
        // pinned.
        if (p.width >= 0) {
            EXPECT_EQ(p.width, r.width) << p.name;
            EXPECT_EQ(p.height, r.height) << p.name;
        }
        if (shown) {
            EXPECT_EQ(*p.text, textOf(c)) << p.name;
        }
    }
    // Each row above was found by name, so with distinct names equal counts mean that no control
    // of the layout lacks a row. Adding a control to the layout fails here until placed() gets its
    // row.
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
    // Without this count an empty or short list would let the loops below pass without comparing
    // anything.
    ASSERT_EQ(shownChildrenCount(), shown.size());
    // Starting j at i + 1 compares each pair once and no control with itself. Edges that merely
    // touch do not count as an intersection: le_pxsize covers 8 + 31 = 39 pixels down, exactly
    // where le_pxwidth begins.
    for (std::size_t i = 0; i < shown.size(); ++i)
        for (std::size_t j = i + 1; j < shown.size(); ++j)
            EXPECT_FALSE(gdk_rectangle_intersect(&shown[i].second, &shown[j].second, nullptr))
                << shown[i].first << " at " << shown[i].second.x << "," << shown[i].second.y << " and "
                << shown[j].first << " at " << shown[j].second.x << "," << shown[j].second.y;
}

TEST_F(MainWindow, BinningGroupIsNeverShownAndStaysAtOne) {
    GtkWidget* group = f->rg_binning.widget();
    EXPECT_FALSE(gtk_widget_get_visible(group));
    EXPECT_FALSE(gtk_widget_get_mapped(group));
    EXPECT_FALSE(gtk_widget_is_sensitive(group));
    EXPECT_EQ(0, f->rg_binning.itemIndex());
    EXPECT_EQ(1, f->binning);
    GtkWidget* client = GTK_WIDGET(f->client());
    // The group is not mapped, so the area it would take is what must stay free of the shown
    // controls.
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
    // Filled by the callback below, which receives the vector's address as its user data.
    std::vector<GtkWidget*> items;
    // From GTK's C code: a failed allocation ends the run rather than unwind through it.
    gtk_container_forall(GTK_CONTAINER(gtk_bin_get_child(GTK_BIN(f->rg_binning.widget()))),
                         +[](GtkWidget* item, gpointer all) noexcept {
                             static_cast<std::vector<GtkWidget*>*>(all)->push_back(item);
                         },
                         &items);
    // Must hold before the loop, which indexes items 0 to 2.
    ASSERT_EQ(3u, items.size());
    // Item 0 comes last because it is the one chosen at the start: activating it first would
    // change nothing and so prove nothing about its handler. After item 2, going back to it has to
    // bring the factor from 4 to 1.
    const struct {
        int item;
        int factor;
    } rows[] = {{1, 2}, {2, 4}, {0, 1}};
    for (const auto& r : rows) {
        gtk_toggle_button_set_active(GTK_TOGGLE_BUTTON(items[static_cast<std::size_t>(r.item)]), TRUE);
        EXPECT_EQ(r.item, f->rg_binning.itemIndex());
        EXPECT_EQ(r.factor, f->binning) << "item " << r.item;
    }
    // The indices just outside 0 to 2 have no factor; -1 is also what a group without a choice
    // would report.
    EXPECT_EQ(std::nullopt, binningFactor(-1));
    EXPECT_EQ(std::nullopt, binningFactor(3));
}

// FormCreate sets calc's start values, and no edit's handler changes them.
TEST_F(MainWindow, StartStateIsCalcsStartValues) {
    calc::ScaleState start;
    start.setStartValues();
    // Compared by bits, since == would accept a -0 in place of a +0.
    EXPECT_TRUE(xt::sameBits(start.focallength, f->focallength)) << xt::text(f->focallength);
    EXPECT_TRUE(xt::sameBits(start.pxsize, f->pxsize)) << xt::text(f->pxsize);
    EXPECT_TRUE(xt::sameBits(start.binning, f->binning)) << xt::text(f->binning);
    EXPECT_EQ(start.pxwidth, f->pxwidth);
    EXPECT_EQ(start.pxheight, f->pxheight);
}

TEST_F(MainWindow, CameraListHoldsEveryCameraFirstOneShown) {
    uitest::click(listArrow(f->cb_cameras));
    // The popup menu is reached through the widget it is attached to. GTK owns this list, so it is
    // not freed here, unlike the list of children below.
    GList* menus = gtk_menu_get_for_attach_widget(f->cb_cameras.widget());
    ASSERT_NE(nullptr, menus);
    std::vector<std::string> shown;
    GList* rows = gtk_container_get_children(GTK_CONTAINER(menus->data));
    // Children of the menu that do not hold a cell view are passed over. The rest are collected in
    // menu order, so the comparison below checks order and number as well as names.
    for (GList* r = rows; r; r = r->next)
        if (GtkWidget* cell = gtk_bin_get_child(GTK_BIN(r->data)); cell && GTK_IS_CELL_VIEW(cell)) {
            GtkTreePath* path = gtk_cell_view_get_displayed_row(GTK_CELL_VIEW(cell));
            GtkTreeIter iter;
            // Stays null if the row has no path or the model has no such row; an empty name is
            // then recorded and the comparison fails.
            gchar* name = nullptr;
            GtkTreeModel* model = gtk_combo_box_get_model(GTK_COMBO_BOX(f->cb_cameras.widget()));
            // gtk_tree_model_get hands out a copy of the string, which is why it is freed below.
            if (path && gtk_tree_model_get_iter(model, &iter, path)) gtk_tree_model_get(model, &iter, 0, &name, -1);
            shown.push_back(name ? name : "");
            g_free(name);
            if (path) gtk_tree_path_free(path);
        }
    g_list_free(rows);
    // Closes the list without choosing, so the first camera must still be the current one
    // afterwards.
    uitest::pressKey("Escape");
    std::vector<std::string> expected;
    for (const calc::TCamRec& camera : calc::cameras) expected.push_back(camera.name);
    EXPECT_EQ(expected, shown);
    EXPECT_EQ(0, f->cb_cameras.itemIndex());
    EXPECT_EQ(calc::cameras.front().name, f->cb_cameras.text());
}

TEST_F(MainWindow, CameraListReadsInTheWindowFont) {
    uitest::click(listArrow(f->cb_cameras));
    GList* menus = gtk_menu_get_for_attach_widget(f->cb_cameras.widget());
    ASSERT_NE(nullptr, menus);
    GtkWidget* menu = GTK_WIDGET(menus->data);
    // The list has to be open on screen before the font of its rows is read.
    ASSERT_TRUE(gtk_widget_get_mapped(menu));
    GList* rows = gtk_container_get_children(GTK_CONTAINER(menu));
    ASSERT_NE(nullptr, rows);
    // Parsed from the layout's own font string, so a change of font there needs no change here.
    // This description is ours to free; the row's belongs to its style.
    PangoFontDescription* windowFont = pango_font_description_from_string(kTF_CORVANTILE.font);
    const PangoFontDescription* rowFont = gtk_widget_get_style(gtk_bin_get_child(GTK_BIN(rows->data)))->font_desc;
    EXPECT_TRUE(pango_font_description_equal(windowFont, rowFont)) << pango_font_description_to_string(rowFont);
    pango_font_description_free(windowFont);
    // Frees the list's nodes alone; the row widgets still belong to the menu.
    g_list_free(rows);
    uitest::pressKey("Escape");
}
