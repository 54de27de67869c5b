// The error box as a person meets it on the real window: what it shows, that
// it holds the window while it is up, and that it fits on the screen.
#include <string>
#include <vector>

#include "tests/window_fixture.h"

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
}

TEST_F(ErrorBox, HoldsTheWindowWhileItIsUp) {
    uitest::click(f->le_focallength.widget());
    uitest::pressKey("a", true);
    uitest::typeText("1000");
    uitest::BoxAnswerer answerer;
    // A click on Calculate while the box is up does nothing, before or after OK.
    answerer.inspect = [&](GtkWidget*) { uitest::click(f->b_calculate.widget()); };
    uitest::click(f->le_pxwidth.widget());
    uitest::pressKey("End");
    uitest::typeText("x");
    ASSERT_EQ(1u, answerer.seen.size());
    EXPECT_EQ("2.8730", f->le_corvantile.text());
    EXPECT_EQ(1000, f->focallength);
}

// A refused text without spaces: the box wraps it, breaking inside the word,
// and stays on the screen with both its buttons.
TEST_F(ErrorBox, LongRefusedTextWrapsWithinTheScreen) {
    const std::string pasted = std::string(300, '7') + "x";
    uitest::BoxAnswerer answerer;
    bool buttonsOnScreen = false;
    answerer.inspect = [&](GtkWidget* box) { buttonsOnScreen = uitest::buttonsOnScreen(box); };
    pasteOverAll(f->le_focallength, pasted, [&] { return f->le_focallength.text() == pasted; });
    ASSERT_EQ(1u, answerer.seen.size());
    const uitest::BoxSeen& box = answerer.seen[0];
    GdkScreen* screen = gdk_screen_get_default();
    EXPECT_GE(box.frame.x, 0);
    EXPECT_GE(box.frame.y, 0);
    EXPECT_LE(box.frame.x + box.frame.width, gdk_screen_get_width(screen));
    EXPECT_LE(box.frame.y + box.frame.height, gdk_screen_get_height(screen));
    EXPECT_TRUE(buttonsOnScreen);
    ASSERT_GE(box.lines.size(), 5u) << "the quoted text is not wrapped";
    std::string joined;
    for (std::size_t i = 0; i + 3 < box.lines.size(); ++i) joined += box.lines[i];
    EXPECT_EQ("\"" + pasted + "\" is an invalid float.", joined);
}
