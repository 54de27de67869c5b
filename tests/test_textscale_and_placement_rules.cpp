// The desktop's scale and the window's place, as rules without a display:
// the worked examples in display/textscale.h and display/placement.h, rounding at
// its ties, and work areas as any client may write them.
#include <gtest/gtest.h>

#include <array>
#include <climits>
#include <cstdint>
#include <optional>
#include <vector>

#include "display/frame.h"
#include "display/placement.h"
#include "display/textscale.h"

namespace {

using display::FrameExtents;
using display::TextScale;

TEST(TextScale, HeaderExamples) {
    const TextScale half(1.5);
    EXPECT_EQ(5, half(3));
    EXPECT_EQ(12, half(8));
    const GdkRectangle width = half.rect(88, 39, 80, 31), height = half.rect(88, 70, 80, 31);
    EXPECT_EQ((std::array{132, 59, 120, 46}), (std::array{width.x, width.y, width.width, width.height}));
    EXPECT_EQ((std::array{132, 105, 120, 47}), (std::array{height.x, height.y, height.width, height.height}));
    // The two edits touch and still touch.
    EXPECT_EQ(width.y + width.height, height.y);
}

TEST(TextScale, RoundsHalvesAwayFromZero) {
    struct {
        double factor;
        int pixels, scaled;
    } const rows[] = {
        {1.4999, 3, 4},   {1.5, 3, 5},   {1.5001, 3, 5},     // 4.4997, the tie 4.5, 4.5003
        {1.4999, -3, -4}, {1.5, -3, -5}, {1.5001, -3, -5},
        {1.25, 2, 3},     {1.25, 6, 8},  {1.25, 909, 1136},  // 2.5, 7.5, 1136.25
        {1, 909, 909},    {1, 0, 0},     {2, 303, 606},
    };
    for (const auto& row : rows) EXPECT_EQ(row.scaled, TextScale(row.factor)(row.pixels)) << row.factor << " × " << row.pixels;
}

TEST(TextScale, FollowsTheAnnouncedDpiButNeverShrinksTheLayout) {
    struct {
        std::int32_t dpi1024;
        double factor;
    } const rows[] = {
        {147456, 1.5}, {98304, 1}, {73728, 1},  // the header's examples: 144, 96 and 72 DPI
        {196608, 2},   {122880, 1.25},
        {98305, 98305 / 98304.0},  // a 1024th of a DPI above 96 already grows
        {98303, 1},                // a 1024th below does not shrink
        {1, 1},        {0, 1},      {-1, 1}, {INT32_MIN, 1},
        {491520, 4},               // the header's 480 DPI
        {393216, 4}, {393215, 393215 / 98304.0},  // 384 DPI, an 8K desktop at 400 %, and a 1024th below
        {393217, 4}, {4915200, 4}, {INT32_MAX, 4},  // a 1024th above, 50 times 96, the largest
    };
    for (const auto& row : rows) EXPECT_EQ(row.factor, TextScale::ofXftDpi(row.dpi1024).factor()) << row.dpi1024;
    // At 72 DPI the window keeps its size and place.
    const TextScale at72 = TextScale::ofXftDpi(72 * 1024);
    EXPECT_EQ((std::array{909, 301, 316, 303}), (std::array{at72(909), at72(301), at72(316), at72(303)}));
}

TEST(TextScale, FittedToTheAreaHeaderExamples) {
    struct {
        std::int32_t dpi1024;
        FrameExtents frame;
        GdkRectangle area;
        double factor;
    } const rows[] = {
        {147456, {8, 8, 32, 8}, {0, 0, 1600, 1200}, 1.5},
        {393216, {0, 0, 72, 0}, {0, 0, 1600, 1200}, (1200.0 - 72) / 303},
        {393216, {32, 32, 128, 32}, {0, 0, 1600, 1200}, (1200.0 - 160) / 303},
        {393216, {8, 8, 32, 8}, {0, 0, 2560, 1600}, 4},
        {196608, {8, 8, 32, 8}, {0, 0, 800, 600}, (600.0 - 40) / 303},
        {196608, {8, 8, 32, 8}, {0, 0, 320, 240}, 1},
    };
    for (const auto& row : rows) {
        const TextScale fitted = TextScale::ofXftDpi(row.dpi1024).fittedTo(316, 303, row.frame, row.area);
        EXPECT_EQ(row.factor, fitted.factor()) << row.dpi1024 << " on " << row.area.width << " × " << row.area.height;
    }
}

// The window with its frame fits the area to the pixel, from a frame's width
// too narrow to one wider than any the layout reaches, and across every
// height, for frames as window managers tell them (openbox's, xfwm4's,
// GNOME's at 96 and at 384 DPI) and the one taken at 384 DPI: the cap is the
// largest factor that fits, not merely one that does.
TEST(TextScale, FittedWindowLiesOnTheAreaWithItsFrame) {
    const TextScale largest = TextScale::ofXftDpi(INT32_MAX);
    for (const FrameExtents frame : {FrameExtents{1, 1, 20, 1}, FrameExtents{5, 5, 29, 5}, FrameExtents{0, 0, 37, 0},
                                     FrameExtents{0, 0, 72, 0}, largest.assumedFrame()}) {
        for (int width = 300; width <= 1400; ++width) {
            for (int height : {250, 343, 344, 600, 1000, 1252, 1253}) {
                const GdkRectangle area{0, 0, width, height};
                const TextScale fitted = largest.fittedTo(316, 303, frame, area);
                const bool fits =
                    fitted(316) + frame.width() <= width && fitted(303) + frame.height() <= height;
                if (fitted.factor() > 1) {
                    ASSERT_TRUE(fits) << width << " × " << height << " at " << fitted.factor();
                }
                // One more pixel of window in either direction no longer fits (or the factor is at its largest).
                const double more = fitted.factor() + 1.0 / 303;
                const bool roomForMore = TextScale(more)(316) + frame.width() <= width &&
                                         TextScale(more)(303) + frame.height() <= height;
                if (fitted.factor() < TextScale::kLargest) {
                    ASSERT_FALSE(roomForMore && fitted.factor() > 1)
                        << width << " × " << height << " at " << fitted.factor();
                }
            }
        }
    }
}

// Where the window manager tells no frame, the one taken grows with the DPI
// the desktop asked for, as a title bar drawn at it grows, up to 384 DPI's.
TEST(Frame, AssumedFrameHeaderExamples) {
    struct {
        double factor;
        FrameExtents frame;
    } const rows[] = {
        {1, {8, 8, 32, 8}},
        {1.5, {12, 12, 48, 12}},
        {4, {32, 32, 128, 32}},
    };
    for (const auto& row : rows) EXPECT_EQ(row.frame, display::assumedFrame(row.factor)) << row.factor;
}

TEST(Frame, AssumedAtTheDesktopsDpiNotTheHeldFactor) {
    struct {
        std::int32_t dpi1024;
        FrameExtents frame;
    } const rows[] = {
        {73728, {8, 8, 32, 8}},         // 72 DPI: never below 96's
        {0, {8, 8, 32, 8}},             // none announced
        {147456, {12, 12, 48, 12}},     // 144 DPI
        {393216, {32, 32, 128, 32}},    // 384 DPI
        {INT32_MAX, {32, 32, 128, 32}}, // no larger past 384
    };
    for (const auto& row : rows) {
        const TextScale held = TextScale::ofXftDpi(row.dpi1024).fittedTo(316, 303, {}, {0, 0, 320, 240});
        EXPECT_EQ(row.frame, held.assumedFrame()) << row.dpi1024;
    }
}

TEST(Frame, ExtentsHeaderExamplesAndAnyItems) {
    using Cards = std::vector<std::uint32_t>;
    struct {
        Cards items;
        std::optional<FrameExtents> frame;
    } const rows[] = {
        {{1, 1, 20, 1}, FrameExtents{1, 1, 20, 1}},
        {{0, 0, 37, 0, 9}, FrameExtents{0, 0, 37, 0}},
        {{1, 1, 20}, std::nullopt},
        {{0, 0, 65536, 0}, std::nullopt},
        {{65535, 65535, 65535, 65535}, FrameExtents{65535, 65535, 65535, 65535}},
        {{UINT32_MAX, 0, 0, 0}, std::nullopt},  // -1 read as signed
        {{}, std::nullopt},
    };
    for (const auto& row : rows) EXPECT_EQ(row.frame, display::frameExtentsOf(row.items)) << row.items.size() << " items";
}

TEST(TextScale, OnlyAScaleHeldBelowTheDesktopsDpiIsCapped) {
    struct {
        std::int32_t dpi1024;
        GdkRectangle area;
        bool capped;
    } const rows[] = {
        {147456, {0, 0, 1600, 1200}, false},  // 1.5 fits
        {73728, {0, 0, 1600, 1200}, false},   // 72 DPI: texts smaller, the layout at its own pixels
        {0, {0, 0, 1600, 1200}, false},       // no DPI announced
        {393216, {0, 0, 2560, 1600}, false},  // 4 fits
        {393217, {0, 0, 2560, 1600}, true},   // above 4
        {393216, {0, 0, 1600, 1200}, true},   // 4 held to 3.83 by the screen
        {147456, {0, 0, 320, 240}, true},     // 1.5 held to 1
        {98304, {0, 0, 320, 240}, false},     // 1 asked for, 1 given
    };
    for (const auto& row : rows)
        EXPECT_EQ(row.capped, TextScale::ofXftDpi(row.dpi1024).fittedTo(316, 303, {8, 8, 32, 8}, row.area).capped())
            << row.dpi1024 << " on " << row.area.width << " × " << row.area.height;
}

TEST(TextScale, PixelSizedFontsGrowAndPointSizedOnesStay) {
    struct {
        double factor;
        const char* font;
        const char* scaled;
    } const rows[] = {
        {1.5, "Sans Bold 18px", "Sans Bold 27px"},
        {1.25, "Sans Bold 18px", "Sans Bold 23px"},  // 22.5 to whole pixels
        {2, "Sans Bold 18px", "Sans Bold 36px"},
        {1, "Sans Bold 18px", "Sans Bold 18px"},
        {2, "Sans 9", "Sans 9"},  // GTK draws points at the desktop's DPI already
    };
    for (const auto& row : rows) {
        PangoFontDescription* font = pango_font_description_from_string(row.font);
        TextScale(row.factor).font(font);
        char* text = pango_font_description_to_string(font);
        EXPECT_STREQ(row.scaled, text) << row.factor << " × " << row.font;
        g_free(text);
        pango_font_description_free(font);
    }
}

// Held below the desktop's DPI, the layout takes its point sizes in pixels at
// its own DPI, 96 × factor: GTK would draw them at the desktop's.
TEST(TextScale, PointSizedFontsOfACappedScaleBecomePixels) {
    struct {
        std::int32_t dpi1024;
        GdkRectangle area;
        const char* font;
        const char* scaled;
    } const rows[] = {
        {393216, {0, 0, 1600, 1200}, "Sans 9", "Sans 46px"},  // the header's: 12 px × 3.83 = 45.9
        {393216, {0, 0, 1600, 1200}, "Sans Bold 18px", "Sans Bold 69px"},
        {INT32_MAX, {0, 0, 2560, 1600}, "Sans 9", "Sans 48px"},  // 12 px × 4
        {147456, {0, 0, 320, 240}, "Sans 9", "Sans 12px"},       // 1.5 held to 1: 9 points at 96 DPI
        {147456, {0, 0, 1600, 1200}, "Sans 9", "Sans 9"},        // not capped: GTK's
    };
    for (const auto& row : rows) {
        PangoFontDescription* font = pango_font_description_from_string(row.font);
        TextScale::ofXftDpi(row.dpi1024).fittedTo(316, 303, {8, 8, 32, 8}, row.area).font(font);
        char* text = pango_font_description_to_string(font);
        EXPECT_STREQ(row.scaled, text) << row.dpi1024 << " on " << row.area.width << ": " << row.font;
        g_free(text);
        pango_font_description_free(font);
    }
}

TEST(Placement, HeaderExamples) {
    struct {
        GdkRectangle area, wanted;
        GdkPoint place;
    } const rows[] = {
        {{0, 0, 1600, 1200}, {909, 301, 316, 303}, {909, 301}},
        {{0, 0, 1024, 768}, {909, 301, 316, 303}, {708, 301}},
        {{0, 0, 800, 600}, {909, 301, 316, 303}, {484, 297}},
        {{0, 24, 1024, 744}, {-50, 0, 316, 303}, {0, 24}},
        {{0, 0, 800, 600}, {909, 301, 900, 303}, {0, 297}},
    };
    for (const auto& row : rows) {
        const GdkPoint place = display::placeWithin(row.area, row.wanted);
        EXPECT_EQ(row.place.x, place.x) << row.area.width << " × " << row.area.height << " at " << row.wanted.x;
        EXPECT_EQ(row.place.y, place.y) << row.area.width << " × " << row.area.height << " at " << row.wanted.y;
    }
}

TEST(Placement, WorkAreaHeaderExamples) {
    using Cards = std::vector<std::uint32_t>;
    struct {
        Cards areas, current;
        std::optional<std::array<int, 4>> area;
    } const rows[] = {
        {{0, 32, 1024, 560}, {}, std::array{0, 32, 1024, 560}},
        {{0, 0, 1024, 768, 0, 32, 1024, 560}, {1}, std::array{0, 32, 1024, 560}},
        {{0, 0, 1024, 768, 0, 32, 1024, 560}, {2}, std::array{0, 0, 1024, 768}},
        {{0, 0, 0, 768}, {}, std::nullopt},
        {{65000, 0, 1024, 768}, {}, std::nullopt},
        {{0, 0, 1024}, {}, std::nullopt},
    };
    for (const auto& row : rows) {
        const std::optional<GdkRectangle> area = display::currentWorkArea(row.areas, row.current);
        EXPECT_EQ(row.area, area ? std::optional(std::array{area->x, area->y, area->width, area->height}) : std::nullopt)
            << row.areas.size() << " items, desktop " << (row.current.empty() ? -1 : static_cast<long>(row.current[0]));
    }
}

TEST(Placement, WorkAreaOfAnyItemsIsAnAreaOnAScreen) {
    using Cards = std::vector<std::uint32_t>;
    constexpr std::uint32_t kMax = UINT32_MAX;
    struct {
        const char* what;
        Cards areas, current;
        std::optional<std::array<int, 4>> area;
    } const rows[] = {
        {"a desktop number past the last desktop", {0, 0, 800, 600, 0, 24, 800, 576}, {kMax}, std::array{0, 0, 800, 600}},
        {"the last desktop", {0, 0, 800, 600, 0, 24, 800, 576}, {1}, std::array{0, 24, 800, 576}},
        {"items after the last whole area", {0, 0, 800, 600, 0, 24}, {1}, std::array{0, 0, 800, 600}},
        {"the right edge on 65535", {0, 0, 65535, 600}, {}, std::array{0, 0, 65535, 600}},
        {"the right edge one past", {1, 0, 65535, 600}, {}, std::nullopt},
        {"the bottom edge on 65535", {0, 0, 800, 65535}, {}, std::array{0, 0, 800, 65535}},
        {"the bottom edge one past", {0, 65535, 800, 1}, {}, std::nullopt},
        {"the bottom edge one past, the top low", {0, 1, 800, 65535}, {}, std::nullopt},
        {"x = 2^32 - 1, that is -1 read as signed", {kMax, 0, 800, 600}, {}, std::nullopt},
        {"y = 2^32 - 1", {0, kMax, 800, 600}, {}, std::nullopt},
        {"a width that would wrap x + width round", {10, 0, kMax - 5, 600}, {}, std::nullopt},
        {"a height that would wrap y + height round", {0, 10, 800, kMax - 5}, {}, std::nullopt},
        {"no height", {0, 0, 800, 0}, {}, std::nullopt},
        {"nothing", {}, {1}, std::nullopt},
    };
    for (const auto& row : rows) {
        const std::optional<GdkRectangle> area = display::currentWorkArea(row.areas, row.current);
        EXPECT_EQ(row.area, area ? std::optional(std::array{area->x, area->y, area->width, area->height}) : std::nullopt)
            << row.what;
    }
}

TEST(Placement, AWindowThatFitsKeepsItsPlaceToTheLastPixel) {
    const GdkRectangle area{100, 50, 1024, 768};  // a second monitor, right of and below the first
    struct {
        GdkRectangle wanted;
        GdkPoint place;
    } const rows[] = {
        {{808, 515, 316, 303}, {808, 515}},  // right and bottom edges on the area's
        {{809, 516, 316, 303}, {808, 515}},  // one pixel past each
        {{100, 50, 316, 303}, {100, 50}},    // left and top edges on the area's
        {{99, 49, 316, 303}, {100, 50}},     // one pixel before each
        // As large as the area: only its own place fits; one pixel larger, the
        // top-left corner, and with it the title bar, stays on the area.
        {{100, 50, 1024, 768}, {100, 50}},
        {{400, 300, 1024, 768}, {100, 50}},
        {{0, 0, 1024, 768}, {100, 50}},
        {{100, 50, 1025, 769}, {100, 50}},
        {{400, 300, 1025, 769}, {100, 50}},
        {{0, 0, 1025, 769}, {100, 50}},
    };
    for (const auto& row : rows) {
        const GdkPoint place = display::placeWithin(area, row.wanted);
        EXPECT_EQ(row.place.x, place.x) << row.wanted.x << "," << row.wanted.y;
        EXPECT_EQ(row.place.y, place.y) << row.wanted.x << "," << row.wanted.y;
    }
}

} // namespace
