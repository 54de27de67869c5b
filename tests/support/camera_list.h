#pragma once
// The camera list (a combo box's popup) driven as a person drives it: opened
// with a click on its arrow, a row picked by keyboard or by a click.
#include <gtest/gtest.h>
#include <gtk/gtk.h>

#include "tests/support/uitest.h"
#include "widgets/combobox.h"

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
