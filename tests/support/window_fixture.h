#pragma once
// MainWindow: a freshly created main window, shown and focused, for each test,
// and what it shows at start. The window tests' other helpers come with it:
// where controls stand (window_geometry), the camera list (camera_list), text
// typed or pasted into an edit (edit_typing) and a handler's runs recorded
// (handler_recorder).
#include <gtest/gtest.h>

#include <memory>

#include "calc/resulttexts.h"
#include "tests/support/camera_list.h"
#include "tests/support/edit_typing.h"
#include "tests/support/handler_recorder.h"
#include "tests/support/uitest.h"
#include "tests/support/window_geometry.h"
#include "ui/umain.h"

// What the window shows at start: calc's texts for its start values
// (test_scalestate pins them written out).
inline calc::ResultTexts startResults() {
    calc::ScaleState s;
    s.setStartValues();
    s.calculate();
    return calc::resultTexts(s);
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
