// Window tests run in-process against the real window on a private Xvfb (of
// CORVANTILE_TEST_SCREEN's size, 1600 × 1200 unless the build says otherwise),
// with the application object set up as the program sets it up, real error box
// included, and GTK's accessibility module loaded as for a screen reader, so
// that the tests can read what the window tells one.
#include <glib.h>
#include <gtest/gtest.h>

#include "app/startup.h"
#include "xvfb/xvfb.h"
#include "widgets/application.h"

#ifndef CORVANTILE_TEST_SCREEN
#define CORVANTILE_TEST_SCREEN "1600x1200x24"
#endif

int main(int argc, char** argv) {
    testing::InitGoogleTest(&argc, argv);
    if (testing::GTEST_FLAG(list_tests)) return RUN_ALL_TESTS();
    xvfb::start(CORVANTILE_TEST_SCREEN);
    g_setenv("GTK_MODULES", "gail", TRUE);
    widgets::Application application(argc, argv);
    app::startUp(application);
    return RUN_ALL_TESTS();
}
