#pragma once
// A freshly created main window, shown and focused, for each test.
#include <gtest/gtest.h>

#include <memory>

#include "tests/uitest.h"
#include "ui/umain.h"

// The combo box's arrow button, which opens its list.
inline GtkWidget* listArrow(widgets::ComboBox& combo) {
    GtkWidget* arrow = nullptr;
    gtk_container_forall(GTK_CONTAINER(combo.widget()), +[](GtkWidget* child, gpointer found) {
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
