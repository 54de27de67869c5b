#pragma once
// Where the window's controls stand, read back from GTK for the layout tests:
// how many children the client area shows, a widget's place and size (given or
// asked for), a caption beside its edit, a container's children.
#include <gtest/gtest.h>
#include <gtk/gtk.h>

#include <cstdlib>
#include <vector>

#include "ui/umain.h"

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
