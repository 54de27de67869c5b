// Window tests run in-process against the real window on a private Xvfb, with
// the real application object and the real error box.
#include <gtest/gtest.h>

#include <cstring>

#include "app/errorbox.h"
#include "resources/icon_data.h"
#include "tests/xvfb.h"
#include "widgets/application.h"

int main(int argc, char** argv) {
    testing::InitGoogleTest(&argc, argv);
    if (testing::GTEST_FLAG(list_tests)) return RUN_ALL_TESTS();
    xvfb::start();
    widgets::Application application(argc, argv);
    application.addResource("MAINICON", "ICO", {corvantile_ico, corvantile_ico_size});
    application.errorReporter = app::showErrorBox;
    application.initialize();
    return RUN_ALL_TESTS();
}
