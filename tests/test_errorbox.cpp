// The error box as a person meets it on the real window: what it shows (under
// either button order a desktop sets), that it stands over the window and
// holds it while it is up, and that an overflow's box leaves the results as
// they were (its fit on a small screen is test_smallscreen's); and that the
// German run is German.
#include <clocale>
#include <cstdlib>
#include <string>
#include <vector>

#include "app/errorbox.h"
#include "tests/support/extended_values.h"
#include "tests/support/window_fixture.h"
#include "widgets/application.h"
#include "widgets/messagebox.h"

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

namespace {

// GTK's alternative button order, as a desktop's gtkrc sets it, while one of
// these lives; the order found before, once it goes.
class AlternativeButtonOrder {
public:
    AlternativeButtonOrder() {
        g_object_get(gtk_settings_get_default(), kOrder, &before_, nullptr);
        gtk_settings_set_long_property(gtk_settings_get_default(), kOrder, TRUE, "gtkrc");
    }
    ~AlternativeButtonOrder() { gtk_settings_set_long_property(gtk_settings_get_default(), kOrder, before_, "tests"); }
    AlternativeButtonOrder(const AlternativeButtonOrder&) = delete;
    AlternativeButtonOrder& operator=(const AlternativeButtonOrder&) = delete;

private:
    static constexpr const char* kOrder = "gtk-alternative-button-order";
    gboolean before_ = FALSE;
};

} // namespace

// On a desktop set to GTK's alternative button order the box shows OK before
// Cancel, as GTK orders its own pair there, and each button still answers as
// its text says, Enter as OK. The box is opened over the window through the
// component layer, which returns the answer: the program's ends the process
// at Cancel.
TEST_F(ErrorBox, UnderTheAlternativeButtonOrderShowsOkThenCancelAndEachAnswersAsItSays) {
    AlternativeButtonOrder order;
    using Answer = uitest::BoxAnswerer::Answer;
    struct {
        const char* how;
        Answer given;
        const char* answer;  // what the box returned
    } const rows[] = {
        {"a click on OK", Answer::ClickOk, "OK"},
        {"a click on Cancel", Answer::ClickCancel, "Cancel"},
        {"Enter", Answer::PressReturn, "OK"},
    };
    for (const auto& r : rows) {
        uitest::BoxAnswerer answerer(r.given);
        const widgets::BoxAnswer answer =
            widgets::errorMessageBox(f->window(), "corvantile_window_tests", app::errorBoxText("Floating point overflow"));
        ASSERT_EQ(1u, answerer.seen.size()) << r.how;
        EXPECT_EQ((std::vector<std::string>{"OK", "Cancel"}), answerer.seen[0].buttons) << r.how;
        EXPECT_EQ(r.answer, std::string(answer == widgets::BoxAnswer::Ok ? "OK" : "Cancel")) << r.how;
    }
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
