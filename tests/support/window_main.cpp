// Window tests run in-process against the real window on a private Xvfb (of
// CORVANTILE_TEST_SCREEN's size where the build names one, else the usual),
// with the application object set up as the program sets it up, real error box
// included, and GTK's accessibility module loaded as for a screen reader, so
// that the tests can read what the window tells one. A GLib or GTK warning or
// critical fails the test it comes in.
#include <glib.h>
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>

#include "app/startup.h"
#include "tests/support/german_locale.h"
#include "tests/support/toolkit_messages.h"
#include "xvfb/xvfb.h"
#include "widgets/application.h"

#ifndef CORVANTILE_TEST_SCREEN
#define CORVANTILE_TEST_SCREEN xvfb::kScreen
#endif

int main(int argc, char** argv) {
    testing::InitGoogleTest(&argc, argv);
    if (testing::GTEST_FLAG(list_tests)) return RUN_ALL_TESTS();
    // CORVANTILE_TEST_LOCALE=de_DE.UTF-8 runs every test under the German
    // locale, set before GTK starts as for a user who starts the program in it.
    if (const char* locale = std::getenv("CORVANTILE_TEST_LOCALE")) {
        const std::optional<std::string> path = germanlocale::build(testing::TempDir() + "corvantile-locales");
        if (std::string(locale) != germanlocale::kName || !path) {
            std::fprintf(stderr, "cannot run under the locale %s (only %s is built here)\n", locale, germanlocale::kName);
            return 1;
        }
        g_setenv("LOCPATH", path->c_str(), TRUE);
        g_setenv("LC_ALL", locale, TRUE);
    }
    toolkitmessages::failTests();
    xvfb::start(CORVANTILE_TEST_SCREEN);
    g_setenv("GTK_MODULES", "gail", TRUE);
    widgets::Application application(argc, argv);
    app::startUp(application);
    return RUN_ALL_TESTS();
}
