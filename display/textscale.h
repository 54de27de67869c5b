#pragma once
// The desktop's text scale, which a layout's pixel geometry follows. Layouts
// are drawn for a 96-DPI screen; a desktop set to larger text announces a
// higher Xft/DPI over XSETTINGS, GTK draws every point-sized font that much
// larger, and controls left at their 96-DPI sizes would cut their texts.
#include <gdk/gdk.h>

#include <cstdint>
#include <string>

#include "display/frame.h"

namespace display {

class TextScale {
public:
    explicit TextScale(double factor = 1) : factor_(factor), asked_(factor) {}

    // The largest factor: a 4K desktop at 200 % announces 192 DPI, an 8K one
    // at 400 % 384. Any X client may announce any DPI; past this one no real
    // desktop asks for more, and the window would only leave the screen.
    static constexpr double kLargest = 4;

    // The scale for an announced Xft/DPI (in 1024ths of a dot per inch; GTK
    // draws its fonts at that DPI): max(1, DPI ÷ 96), at most kLargest. A
    // desktop set to smaller text (72 DPI) still gets the layout's own pixels,
    // the least its controls were drawn for; -1, the daemon's "no particular
    // DPI", and any other value not above 0 count as no announcement: 1.
    //   147456 (144 DPI) -> 1.5, 98304 (96) -> 1, 73728 (72) -> 1,
    //   491520 (480) -> 4, 0 -> 1
    static TextScale ofXftDpi(std::int32_t dpi1024);

    // The scale for the Xft/DPI the desktop's settings daemon announces for
    // screen. 1 when none is announced, though GDK then reports the X
    // server's own DPI: that is often 100 or so on plain set-ups and would
    // change a window no one asked to grow. Read anew at each change of the
    // announcement: a window follows the desktop's scale while it runs.
    static TextScale ofDesktop(GdkScreen* screen);

    // This scale, lowered where a window of the layout's client size
    // (width × height at 1), with the window manager's frame around it, would
    // not lie wholly on the area; never below 1, the layout's own pixels (on a
    // screen too small for those the window is placed at the area's corner).
    //   1.5 for 316 × 303 with {8, 8, 32, 8} on {0, 0, 1600, 1200} -> 1.5
    //   4   for 316 × 303 with {0, 0, 72, 0} on {0, 0, 1600, 1200} -> (1200 − 72) ÷ 303 = 3.72
    //   4   for 316 × 303 with {32, 32, 128, 32} on {0, 0, 1600, 1200} -> (1200 − 160) ÷ 303 = 3.43
    //   4   for 316 × 303 with {8, 8, 32, 8} on {0, 0, 2560, 1600} -> (1600 − 40) ÷ 303 = 5.15, so 4
    //   2   for 316 × 303 with {8, 8, 32, 8} on {0, 0, 800, 600}   -> (600 − 40) ÷ 303 = 1.85
    //   2   for 316 × 303 with {8, 8, 32, 8} on {0, 0, 320, 240}   -> 1
    TextScale fittedTo(int width, int height, const FrameExtents& frame, const GdkRectangle& area) const;

    // The frame taken where the window manager tells none (display/frame.h),
    // at the desktop's DPI ÷ 96, from 1 to kLargest: its title bar is drawn
    // at the DPI the desktop asked for, not the factor the screen held the
    // window to. At 384 DPI {32, 32, 128, 32}, and no larger past that.
    FrameExtents assumedFrame() const;

    double factor() const { return factor_; }

    // Whether a layout at this scale looks as at the other: the same factor,
    // and fonts held back alike.
    bool sameLayoutAs(const TextScale& other) const { return factor_ == other.factor_ && capped() == other.capped(); }

    // Whether the desktop asked for larger texts than this scale gives them
    // room for: its DPI ÷ 96 is above the factor (kLargest, or the screen,
    // held it back).
    bool capped() const { return asked_ > factor_; }

    // A coordinate or length, rounded to whole pixels, halves away from zero:
    // at 1.5, 3 -> 5 and 8 -> 12; at 1, every value stays as it is.
    int operator()(int pixels) const;

    // A rectangle scaled by its edges, so that rectangles that touched still
    // touch and none overlap: at 1.5, {88, 39, 80, 31} -> {132, 59, 120, 46}
    // and {88, 70, 80, 31} -> {132, 105, 120, 47}.
    GdkRectangle rect(int left, int top, int width, int height) const;

    // A font whose size is given in pixels ("Sans Bold 18px") grows with the
    // layout, to whole pixels. Point sizes are left to GTK, which draws them at
    // the desktop's DPI, unless the scale is capped: then the texts would
    // outgrow their controls and push the window past the screen, so a point
    // size becomes the pixels it has at 96 × factor DPI.
    //   1.5: "Sans Bold 18px" -> "Sans Bold 27px", "Sans 9" -> "Sans 9"
    //   3.83, capped: "Sans 9" -> "Sans 46px" (9 points are 12 pixels at 96 DPI)
    void font(PangoFontDescription* font) const;
    // The same for a font's description as text, "Sans 9" or "Sans Bold 18px".
    std::string fontName(const char* font) const;

private:
    TextScale(double factor, double asked) : factor_(factor), asked_(asked) {}

    double factor_;
    double asked_;  // the desktop's DPI ÷ 96 as announced; the factor when none is
};

} // namespace display
