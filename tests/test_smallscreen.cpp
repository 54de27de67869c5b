// The error box on a small screen (1024 × 768, where the window itself is
// moved to fit): however long the refused text, the box stays on the screen
// with both its buttons.
#include <random>
#include <string>

#include "app/errorbox.h"
#include "tests/support/window_fixture.h"

using SmallScreen = MainWindow;

// A refused text without spaces: the box wraps it, breaking inside the word,
// and stays on the screen with both its buttons.
TEST_F(SmallScreen, LongRefusedTextWrapsWithinTheScreen) {
    // append(), not +: GCC 12 takes the moved sum for an overflow (-Warray-bounds).
    const std::string pasted = std::string(300, '7').append("x");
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

// A pasted megabyte of digits and letters: the paste completes, the error box
// comes up with its buttons on the screen, and OK goes back to a working window.
// (By hand the box is up 40 ms after Ctrl+V: GTK 2's entry takes at most
// 65 534 characters, and the box shortens what it quotes.)
TEST_F(SmallScreen, MegabytePasteRaisesABoxWithReachableButtons) {
    std::string pasted;
    pasted.reserve(1 << 20);
    std::mt19937 random(7);
    const char alphabet[] = "0123456789abcdefghijklmnopqrstuvwxyz";
    while (pasted.size() < (1u << 20)) pasted += alphabet[random() % (sizeof alphabet - 1)];

    bool buttonsOnScreen = false;
    {
        uitest::BoxAnswerer answerer;
        // Looked at as the answerer finds the box, before it clicks OK.
        answerer.inspect = [&](GtkWidget* box) { buttonsOnScreen = uitest::buttonsOnScreen(box); };
        // GTK 2's entry keeps the first 65 534 characters of it.
        pasteOverAll(f->le_pxwidth, pasted, [&] { return f->le_pxwidth.text().size() > 60000; });
        const std::string held = f->le_pxwidth.text();
        ASSERT_GT(held.size(), 60000u);
        EXPECT_EQ(0, pasted.compare(0, held.size(), held));
        ASSERT_EQ(1u, answerer.seen.size());
        EXPECT_EQ(app::errorBoxText("\"" + held + "\" is an invalid integer"), answerer.seen[0].text);
    }
    EXPECT_TRUE(buttonsOnScreen);
    EXPECT_EQ(3032, f->pxwidth);

    // OK went back to the event loop: the edit takes a number again.
    typeOverAll(f->le_pxwidth, "4000");
    EXPECT_EQ(4000, f->pxwidth);
}
