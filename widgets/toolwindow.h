#pragma once
// A tool window's hints for the window manager: a utility window with a title
// bar and its window menu, which may be moved and closed, not resized,
// minimised or maximised. GDK's setters for decorations and functions each
// read the Motif hints back before writing them, and the atoms are asked for
// one by one: four round trips, each waiting behind whatever is queued, before
// the window can map. Here it is one, and one write.
#include <gtk/gtk.h>

namespace widgets {

// Realizes the window and writes its type hint and its Motif hints.
void setToolWindowHints(GtkWindow* window);

} // namespace widgets
