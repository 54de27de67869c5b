#pragma once
// The desktop's text scale, which a layout's pixel geometry follows. Layouts
// are drawn for a 96-DPI screen; a desktop set to larger text announces a
// higher Xft/DPI over XSETTINGS, GTK draws every point-sized font that much
// larger, and controls left at their 96-DPI sizes would cut their texts.
#include <gtk/gtk.h>

namespace widgets {

class Scale {
public:
    explicit Scale(double factor = 1) : factor_(factor) {}

    // Xft/DPI ÷ 96 as the desktop's settings daemon announces it for screen
    // (in 1024ths of a dot per inch; GTK draws its fonts at that DPI). 1 when
    // none is announced, though GDK then reports the X server's own DPI: that
    // is often 100 or so on plain set-ups and would change a window no one
    // asked to grow. Read when asked: a window built at start keeps the
    // factor it was built with.
    static Scale ofDesktop(GdkScreen* screen);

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
