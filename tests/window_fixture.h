#pragma once
// A freshly created main window, shown and focused, for each test.
#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "calc/resulttexts.h"
#include "tests/uitest.h"
#include "ui/umain.h"

// What the window shows at start: calc's texts for its start values
// (test_scalestate pins them written out).
inline calc::ResultTexts startResults() {
    calc::ScaleState s;
    s.setStartValues();
    s.calculate();
    return calc::resultTexts(s);
}

// How many children the client area shows: each shown control of the layout,
// and beside each shown edit its caption.
inline std::size_t shownChildrenCount() {
    std::size_t count = 0;
    for (const widgets::ControlLayout& row : kTF_CORVANTILE.controls)
        if (row.visible) count += row.kind == widgets::ControlKind::LabeledEdit ? 2 : 1;
    return count;
}

// Where a widget stands in the client area, and how large it is.
inline GdkRectangle boundsIn(GtkWidget* w, GtkWidget* client) {
    GdkRectangle r{0, 0, w->allocation.width, w->allocation.height};
    gtk_widget_translate_coordinates(w, client, 0, 0, &r.x, &r.y);
    return r;
}

// A hidden control is never allocated: the place and size it asks for.
inline GdkRectangle askedFor(GtkWidget* w, GtkWidget* client) {
    GdkRectangle r{};
    gtk_container_child_get(GTK_CONTAINER(client), w, "x", &r.x, "y", &r.y, nullptr);
    gtk_widget_get_size_request(w, &r.width, &r.height);
    return r;
}

// An edit's caption stands gap pixels beside it, on its left or its right, and
// is centred on it to within a pixel.
inline void expectCaptionBeside(widgets::LabeledEdit& edit, bool onTheLeft, long gap, GtkWidget* client) {
    const GdkRectangle box = boundsIn(edit.widget(), client), label = boundsIn(edit.label(), client);
    const char* caption = gtk_label_get_text(GTK_LABEL(edit.label()));
    if (onTheLeft)
        EXPECT_EQ(box.x - gap, label.x + label.width) << caption;
    else
        EXPECT_EQ(box.x + box.width + gap, label.x) << caption;
    EXPECT_LE(std::abs((label.y + label.height / 2) - (box.y + box.height / 2)), 1) << caption;
}

// A container's children, the list GTK hands out freed at once.
inline std::vector<GtkWidget*> childrenOf(GtkWidget* container) {
    std::vector<GtkWidget*> children;
    GList* list = gtk_container_get_children(GTK_CONTAINER(container));
    for (GList* c = list; c; c = c->next) children.push_back(GTK_WIDGET(c->data));
    g_list_free(list);
    return children;
}

// The combo box's arrow button, which opens its list.
inline GtkWidget* listArrow(widgets::ComboBox& combo) {
    GtkWidget* arrow = nullptr;
    // Called from GTK's C code; makes only C calls.
    gtk_container_forall(GTK_CONTAINER(combo.widget()), +[](GtkWidget* child, gpointer found) noexcept {
        if (GTK_IS_TOGGLE_BUTTON(child)) *static_cast<GtkWidget**>(found) = child;
    }, &arrow);
    return arrow;
}

// Opens a combo box's list with a click on its arrow and picks a row by keyboard.
inline void pickFromList(widgets::ComboBox& combo, int index) {
    uitest::click(listArrow(combo));
    uitest::pressKey("Home");
    for (int i = 0; i < index; ++i) uitest::pressKey("Down");
    uitest::pressKey("Return");
}

// Opens a combo box's list with a click on its arrow and clicks a row.
inline void clickInList(widgets::ComboBox& combo, int index) {
    uitest::click(listArrow(combo));
    GList* menus = gtk_menu_get_for_attach_widget(combo.widget());
    ASSERT_NE(nullptr, menus);
    GList* rows = gtk_container_get_children(GTK_CONTAINER(menus->data));
    GtkWidget* row = GTK_WIDGET(g_list_nth_data(rows, static_cast<guint>(index)));
    g_list_free(rows);
    ASSERT_NE(nullptr, row);
    uitest::waitUntil([row] { return gtk_widget_get_mapped(row) && row->allocation.width > 1; }, "the list to open");
    uitest::click(row);
}

// Clicks into an edit and selects all of its text with Ctrl+A, as a person does.
inline void selectAllIn(widgets::LabeledEdit& edit) {
    uitest::click(edit.widget());
    uitest::pressKey("a", true);
}

// Selects all of an edit's text and types text over it, key by key.
inline void typeOverAll(widgets::LabeledEdit& edit, const std::string& text) {
    selectAllIn(edit);
    uitest::typeText(text);
}

// Puts text on the real clipboard and pastes it over the whole edit's text.
// The paste arrives asynchronously: waits until arrived() says so.
template <class Arrived>
void pasteOverAll(widgets::LabeledEdit& edit, const std::string& text, Arrived arrived) {
    gtk_clipboard_set_text(gtk_clipboard_get(GDK_SELECTION_CLIPBOARD), text.data(), static_cast<gint>(text.size()));
    selectAllIn(edit);
    uitest::pressKey("v", true);
    uitest::waitUntil(arrived, "the pasted text to arrive");
}

// Wraps an edit's bound handler and records, after each run, what see()
// reads; a run that throws is recorded too before its error goes on to the box.
template <class Step>
class Recorder {
public:
    Recorder(widgets::LabeledEdit& edit, std::function<Step()> see) : edit_(edit), handler_(edit.onEvent) {
        edit.onEvent = [this, see = std::move(see)](widgets::Control* sender) {
            try {
                handler_(sender);
            } catch (...) {
                steps.push_back(see());
                throw;
            }
            steps.push_back(see());
        };
    }
    ~Recorder() { edit_.onEvent = handler_; }
    Recorder(const Recorder&) = delete;
    Recorder& operator=(const Recorder&) = delete;

    std::vector<Step> steps;

private:
    widgets::LabeledEdit& edit_;
    widgets::Event handler_;
};

class MainWindow : public testing::Test {
protected:
    void SetUp() override {
        f = std::make_unique<Tf_Corvantile>();
        uitest::showAndFocus(GTK_WIDGET(f->window()));
    }
    void TearDown() override {
        f.reset();
        uitest::settle();
    }
    GtkWidget* focused() const { return gtk_window_get_focus(f->window()); }

    std::unique_ptr<Tf_Corvantile> f;
};
