// The error box as a person meets it on the real window: what it shows, that
// it stands over the window and holds it while it is up, and that an
// overflow's box leaves the results as they were (its fit on a small screen is
// test_smallscreen's); and that the German run is German.
#include <clocale>
#include <cstdlib>
#include <string>
#include <vector>

#include "app/errorbox.h"
#include "tests/support/extended_values.h"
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

TEST_F(MainWindow, OverflowShowsTheErrorBoxAndKeepsTheResults) {
    uitest::BoxAnswerer answerer;
    const std::string fieldOfView = f->l_imgdiagonal.tooltip(), radius = f->l_searchrad.tooltip();
    typeOverAll(f->le_pxsize, "1e4000");  // "1e" on the way is refused too, and answered with OK
    EXPECT_EQ(xt::dec("1e4000"), f->pxsize);
    std::size_t before = answerer.seen.size();
    uitest::click(f->b_calculate.widget());
    ASSERT_EQ(before + 1, answerer.seen.size());
    EXPECT_EQ("corvantile_window_tests", answerer.seen.back().title);
    EXPECT_EQ(app::errorBoxText("Floating point overflow"), answerer.seen.back().text);
    EXPECT_EQ(uitest::netWmIconSizes(GTK_WIDGET(f->window())), answerer.seen.back().iconSizes);
    const calc::ResultTexts start = startResults();
    EXPECT_EQ(start.scale, f->le_corvantile.text());
    EXPECT_EQ(start.diagonal, f->l_imgdiagonal.caption());
    EXPECT_EQ(start.searchradius, f->l_searchrad.caption());
    EXPECT_EQ(fieldOfView, f->l_imgdiagonal.tooltip());  // the old tooltips stay with the old results
    EXPECT_EQ(radius, f->l_searchrad.tooltip());
    // OK went back to the event loop: the window still works.
    typeOverAll(f->le_pxsize, "7.8");
    uitest::click(f->b_calculate.widget());
    EXPECT_EQ(before + 1, answerer.seen.size()) << answerer.seen.back().text;
    EXPECT_EQ(start.scale, f->le_corvantile.text());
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
