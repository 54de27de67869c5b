#pragma once
// The hints of a main window of fixed size for the window manager: a title bar
// with its window menu, a plain frame without resize handles, and a window
// that may be moved and closed, not resized, minimised or maximised.
//
// It stays a normal window by type: it is the program's only window, so it
// belongs in the task bar, the pager and the window switcher, and opens on top
// with the focus. A utility type would make it a palette of a main window that
// does not exist: GNOME's and Xfce's window managers leave such a window out of
// the task bar and open it below the window that had the focus.
//
// GDK's setters for decorations and functions each read the Motif hints back
// before writing them, and the atoms are asked for one by one: four round
// trips, each waiting behind whatever is queued, before the window can map.
// Here it is one, and one write.
#include <gtk/gtk.h>

#include <array>

namespace widgets {

// The Motif hints as window managers read them: flags, functions,
// decorations, input mode, status. GDK's function and decoration bits are the
// Motif ones. The frame (BORDER) is asked for with the title: wlroots
// compositors (sway, labwc) read any decorations but "all" or title with
// frame as a window that draws its own, and draw no title bar at all. Without
// RESIZEH there are no resize handles, and without MINIMIZE and MAXIMIZE the
// window manager offers neither.
enum : unsigned long { kMotifFunctions = 1, kMotifDecorations = 2 };
inline constexpr std::array<unsigned long, 5> kFixedMainWindowMotifHints = {
    kMotifFunctions | kMotifDecorations, GDK_FUNC_MOVE | GDK_FUNC_CLOSE,
    GDK_DECOR_BORDER | GDK_DECOR_TITLE | GDK_DECOR_MENU, 0, 0};

// Realizes the window and writes its Motif hints.
void setFixedMainWindowHints(GtkWindow* window);

} // namespace widgets
