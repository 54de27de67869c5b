#pragma once
// What windows show the window manager and the user, read back: the icon
// properties and hints, the Motif hints, the tooltip on the screen, and
// another process's dialogs.
#include <gtk/gtk.h>

#include <cstdint>
#include <string>
#include <vector>

namespace uitest {

// The label of the tooltip on the screen now, or nullptr when none is shown.
GtkWidget* shownTooltipLabel();

// The text of the tooltip on the screen now, or "" when none is shown.
std::string shownTooltip();

// The images a window offers the window manager as its icon (_NET_WM_ICON), in
// the property's order, pixels as ARGB words.
struct NetWmIconImage {
    int width, height;
    std::vector<std::uint32_t> argb;
};
std::vector<NetWmIconImage> netWmIcon(GtkWidget* window);
std::vector<int> netWmIconSizes(GtkWidget* window);  // square sizes; -1 marks a non-square image

// The window's Motif hints (_MOTIF_WM_HINTS): flags, functions, decorations,
// input mode, status; empty without them.
std::vector<unsigned long> motifWmHints(GtkWidget* window);

// The names of the atoms a window's ATOM property lists (its type,
// _NET_WM_WINDOW_TYPE; its state, _NET_WM_STATE), in the property's order;
// empty without it.
std::vector<std::string> atomNames(GtkWidget* window, const char* property);

// The older icon hint (WM_HINTS): the pixmap's width and height, 0 × 0 without
// one, its pixels as 0xRRGGBB (on the tests' 24-bit screen) and its mask's bits,
// rows top-down; no bits without a mask.
struct WmHintsIcon {
    int width = 0, height = 0;
    std::vector<std::uint32_t> rgb;
    std::vector<bool> mask;
};
WmHintsIcon wmHintsIcon(GtkWidget* window);

// A shown dialog window (_NET_WM_WINDOW_TYPE_DIALOG) transient for the given
// top-level window of another process, as its message boxes are; 0 when none
// is. Found by what it is, not by its name: GTK's tooltip popup carries the
// program's name too.
unsigned long shownDialogOver(unsigned long xid);

// The first shown label inside a widget, depth first; null when none is.
GtkWidget* shownLabelIn(GtkWidget* widget);

} // namespace uitest
