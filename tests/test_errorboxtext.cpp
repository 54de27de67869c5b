// The error box's text, built without any display.
#include <gtest/gtest.h>

#include <string>

#include "app/errorbox.h"

TEST(ErrorBoxText, AppendsAFullStopOnlyWhenMissing) {
    EXPECT_EQ("\"12a\" is an invalid integer.\r\rPress OK to ignore and risk data corruption.\r"
              "Press Cancel to kill the program.",
              app::errorBoxText("\"12a\" is an invalid integer"));
    EXPECT_EQ("Floating point overflow.\r\rPress OK to ignore and risk data corruption.\r"
              "Press Cancel to kill the program.",
              app::errorBoxText("Floating point overflow."));
}

TEST(ErrorBoxText, VeryLongMessageKeepsItsBeginningAndEnd) {
    const std::string tail = " is an invalid float";
    std::string whole = "\"" + std::string(400 - 2 - tail.size(), '7') + "\"" + tail;  // 400 characters: kept whole
    EXPECT_EQ(whole + ".", app::errorBoxText(whole).substr(0, whole.size() + 1));

    std::string pasted = "\"ä" + std::string(1 << 20, '1') + "ö\"" + tail;  // umlauts at the cut ends
    std::string text = app::errorBoxText(pasted);
    std::string expectedStart = "\"ä" + std::string(148, '1') + "…";
    EXPECT_EQ(expectedStart, text.substr(0, expectedStart.size()));
    std::string expectedEnd = "…" + std::string(150 - 2 - tail.size(), '1') + "ö\"" + tail + ".\r\r";
    EXPECT_NE(std::string::npos, text.find(expectedEnd)) << text.substr(0, 400);
    EXPECT_LT(text.size(), 500u);
}

// The limit counts characters, not bytes: 400 of them stay whole however many
// bytes they take, and one more shortens the message to its first and last 150.
TEST(ErrorBoxText, ShortenedOnlyAboveFourHundredCharacters) {
    const std::string tail = " is an invalid float";  // 20 characters
    const std::string buttons = ".\r\rPress OK to ignore and risk data corruption.\rPress Cancel to kill the program.";
    const std::string whole400 = "\"ä" + std::string(377, '7') + "\"" + tail;
    const std::string ascii401 = "\"" + std::string(379, '7') + "\"" + tail;
    struct {
        const char* what;
        std::string message;
        std::string shown;
    } const rows[] = {
        {"400 characters in 401 bytes", whole400, whole400},
        {"401 characters", ascii401, "\"" + std::string(149, '7') + "…" + std::string(129, '7') + "\"" + tail},
    };
    for (const auto& r : rows) EXPECT_EQ(r.shown + buttons, app::errorBoxText(r.message)) << r.what;
}
