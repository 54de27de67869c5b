// The error box as a person meets it on the real window: what it shows, that
// it holds the window while it is up, and that it fits on the screen.
#include <clocale>
#include <cstdlib>
#include <string>
#include <vector>

#include "tests/support/window_fixture.h"
#include "widgets/application.h"

using ErrorBox = MainWindow;

TEST_F(ErrorBox, ShowsTheMessageAnEmptyLineAndTheTwoChoicesUnderAnErrorIcon) {
    uitest::BoxAnswerer answerer;
    uitest::click(f->le_pxheight.widget());
    uitest::pressKey("End");
    uitest::typeText("a");
    ASSERT_EQ(1u, answerer.seen.size());
    const uitest::BoxSeen& box = answerer.seen[0];
    EXPECT_EQ("corvantile_window_tests", box.title);  // the program's name
    EXPECT_TRUE(box.errorIcon);
    EXPECT_EQ((std::vector<std::string>{"\"2016a\" is an invalid integer.", "",
                                        "Press OK to ignore and risk data corruption.",
                                        "Press Cancel to kill the program."}),
              box.lines);
    // The buttons the text names, in every locale (the tests run under a German one too).
    EXPECT_EQ((std::vector<std::string>{"Cancel", "OK"}), box.buttons);
}

// Each test's window is the program's main one, as the program's only window
// is, whatever windows ran before it in the process: its box stands over it.
TEST_F(ErrorBox, StandsOverTheMainWindow) {
    EXPECT_EQ(f.get(), widgets::Application::instance().mainForm());
    uitest::BoxAnswerer answerer;
    GtkWindow* parent = nullptr;
    answerer.inspect = [&](GtkWidget* box) { parent = gtk_window_get_transient_for(GTK_WINDOW(box)); };
    uitest::click(f->le_pxheight.widget());
    uitest::pressKey("End");
    uitest::typeText("a");
    ASSERT_EQ(1u, answerer.seen.size());
    EXPECT_EQ(f->window(), parent);
}

TEST_F(ErrorBox, HoldsTheWindowWhileItIsUp) {
    typeOverAll(f->le_focallength, "1000");
    uitest::BoxAnswerer answerer;
    // A click on Calculate while the box is up does nothing, before or after OK.
    answerer.inspect = [&](GtkWidget*) { uitest::click(f->b_calculate.widget()); };
    uitest::click(f->le_pxwidth.widget());
    uitest::pressKey("End");
    uitest::typeText("x");
    ASSERT_EQ(1u, answerer.seen.size());
    EXPECT_EQ(startResults().scale, f->le_corvantile.text());
    EXPECT_EQ(1000, f->focallength);
}

// The German run (ctest's corvantile_window_tests.German) is German: numbers
// would take a "," and GTK's stock Cancel reads "Abbrechen", so the "." in the
// results and the box's "Cancel" above are the program's own.
TEST(GermanLocale, TookHoldInTheGermanRun) {
    if (!std::getenv("CORVANTILE_TEST_LOCALE")) GTEST_SKIP() << "the run under the C locale";
    EXPECT_STREQ(",", std::localeconv()->decimal_point);
    GtkStockItem cancel;
    ASSERT_TRUE(gtk_stock_lookup(GTK_STOCK_CANCEL, &cancel));
    EXPECT_STREQ("_Abbrechen", cancel.label);
}
