// Window tests run in-process against the real window on a private Xvfb, with
// the application object set up as the program sets it up, real error box
// included, and GTK's accessibility module loaded as for a screen reader, so
// that the tests can read what the window tells one.
#include <glib.h>
#include <gtest/gtest.h>

#include "app/startup.h"
#include "tests/xvfb.h"
#include "widgets/application.h"

int main(int argc, char** argv) {
    testing::InitGoogleTest(&argc, argv);
    if (testing::GTEST_FLAG(list_tests)) return RUN_ALL_TESTS();
    xvfb::start();
    g_setenv("GTK_MODULES", "gail", TRUE);
    widgets::Application application(argc, argv);
    app::startUp(application);
    return RUN_ALL_TESTS();
}
