#pragma once
// A freshly created main window, shown and focused, for each test.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "tests/uitest.h"
#include "ui/umain.h"

// Where a widget stands in the client area, and how large it is.
inline GdkRectangle boundsIn(GtkWidget* w, GtkWidget* client) {
    GdkRectangle r{0, 0, w->allocation.width, w->allocation.height};
    gtk_widget_translate_coordinates(w, client, 0, 0, &r.x, &r.y);
    return r;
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

// Puts text on the real clipboard and pastes it over the whole edit's text.
// The paste arrives asynchronously: waits until arrived() says so.
template <class Arrived>
void pasteOverAll(widgets::LabeledEdit& edit, const std::string& text, Arrived arrived) {
    gtk_clipboard_set_text(gtk_clipboard_get(GDK_SELECTION_CLIPBOARD), text.data(), static_cast<gint>(text.size()));
    uitest::click(edit.widget());
    uitest::pressKey("a", true);
    uitest::pressKey("v", true);
    uitest::waitUntil(arrived, "the pasted text to arrive");
}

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
