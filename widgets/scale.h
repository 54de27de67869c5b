#pragma once
// The desktop's text scale, which a layout's pixel geometry follows. Layouts
// are drawn for a 96-DPI screen; a desktop set to larger text announces a
// higher Xft/DPI over XSETTINGS, GTK draws every point-sized font that much
// larger, and controls left at their 96-DPI sizes would cut their texts.
#include <gtk/gtk.h>

#include <cstdint>

namespace widgets {

class Scale {
public:
    explicit Scale(double factor = 1) : factor_(factor) {}

    // The scale for an announced Xft/DPI (in 1024ths of a dot per inch; GTK
    // draws its fonts at that DPI): max(1, DPI ÷ 96). A desktop set to smaller
    // text (72 DPI) still gets the layout's own pixels, the least its
    // controls were drawn for; -1, the daemon's "no particular DPI", and any
    // other value not above 0 mean 1 too.
    //   147456 (144 DPI) -> 1.5, 98304 (96) -> 1, 73728 (72) -> 1
    static Scale ofXftDpi(std::int32_t dpi1024);

    // The scale for the Xft/DPI the desktop's settings daemon announces for
    // screen. 1 when none is announced, though GDK then reports the X
    // server's own DPI: that is often 100 or so on plain set-ups and would
    // change a window no one asked to grow. Read when asked: a window built
    // at start keeps the factor it was built with.
    static Scale ofDesktop(GdkScreen* screen);

    double factor() const { return factor_; }

    // A coordinate or length, rounded to whole pixels, halves away from zero:
    // at 1.5, 3 -> 5 and 8 -> 12; at 1, every value stays as it is.
    int operator()(int pixels) const;

    // A rectangle scaled by its edges, so that rectangles that touched still
    // touch and none overlap: at 1.5, {88, 39, 80, 31} -> {132, 59, 120, 46}
    // and {88, 70, 80, 31} -> {132, 105, 120, 47}.
    GdkRectangle rect(int left, int top, int width, int height) const;

    // A font whose size is given in pixels ("Sans Bold 18px") grows with the
    // layout, to whole pixels; point sizes are left alone, GTK scales those.
    void font(PangoFontDescription* font) const;

private:
    double factor_;
};

} // namespace widgets
