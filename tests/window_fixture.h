#pragma once
// A freshly created main window, shown and focused, for each test.
#include <gtest/gtest.h>

#include <memory>

#include "tests/uitest.h"
#include "ui/umain.h"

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
