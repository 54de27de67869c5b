// Window tests run in-process against the real window on a private Xvfb (of
// CORVANTILE_TEST_SCREEN's geometry where the environment or the build names
// one, else the usual), with the application object set up as the program
// sets it up, real error box included, and GTK's accessibility module loaded
// as for a screen reader, so that the tests can read what the window tells
// one. A GLib or GTK warning or critical fails the test it comes in.
#include <glib.h>
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>

#include "app/startup.h"
#include "tests/support/german_locale.h"
#include "tests/support/toolkit_messages.h"
#include "tests/support/ui_input.h"
#include "xvfb/xvfb.h"
#include "widgets/application.h"

#ifndef CORVANTILE_TEST_SCREEN
#define CORVANTILE_TEST_SCREEN xvfb::kScreen
#endif

namespace {

// Each test meets the program as it starts, whatever ran before it in the
// process: the settings a test's helpers change are put back after it, and no
// window of it is left to stand as the main one, over which the next test's
// boxes would open. The one setting tests run under is the tooltips' browse
// mode, kept from the start of each test (uitest::keepTooltipsBrowsing).
class EachTestFromTheStart : public testing::EmptyTestEventListener {
    void OnTestStart(const testing::TestInfo&) override {
        g_object_get(gtk_settings_get_default(), kBrowseTimeout, &browseTimeout_, nullptr);
        uitest::keepTooltipsBrowsing();
    }
    void OnTestEnd(const testing::TestInfo& test) override {
        gtk_settings_set_long_property(gtk_settings_get_default(), kBrowseTimeout, browseTimeout_, "tests");
        if (widgets::Application::instance().mainForm())
            ADD_FAILURE() << test.name() << " left its window standing as the program's main window";
    }
    static constexpr const char* kBrowseTimeout = "gtk-tooltip-browse-mode-timeout";
    gint browseTimeout_ = 0;
};

} // namespace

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
    // The environment's screen for one run of a program (an 8-bit one), else the build's.
    const char* screen = std::getenv("CORVANTILE_TEST_SCREEN");
    xvfb::start(screen ? screen : CORVANTILE_TEST_SCREEN);
    g_setenv("GTK_MODULES", "gail", TRUE);
    widgets::Application application(argc, argv);
    app::startUp(application);
    testing::UnitTest::GetInstance()->listeners().Append(new EachTestFromTheStart);
    return RUN_ALL_TESTS();
}
