#pragma once
// How a marked edit shows its mark. Its text turns a warning red; an edit
// that was emptied has no text to turn red, so a frame in the mark's colour is
// drawn over the theme's own frame as well. The program draws it, after GTK
// has drawn the edit, so it shows under every theme, also those that paint
// their edits from images and ignore the colours a program sets.
#include <gtk/gtk.h>

namespace widgets {

// A red that reads on an edit's base colour: dark on a light base, light on a
// dark one (both at least 4.5:1 against white or black).
//   white -> #C00000, #232729 (a dark theme's base) -> #FF6666
GdkColor warningRed(const GdkColor& base);

// The frame's colour in a style: the theme's own "error_color" where it
// names one that stands out from the base by 3:1 (the least WCAG asks of
// graphics), else warningRed() of the base.
GdkColor markFrameColour(GtkStyle* style);

// Draws the frame, `width` pixels inside the edit's outer edge, from now on;
// 0 draws it no more.
void setMarkFrame(GtkWidget* entry, int width);

} // namespace widgets
