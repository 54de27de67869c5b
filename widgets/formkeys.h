#pragma once
// A form's keyboard and close-request workarounds, each for a way GTK would
// lose a key or a request:
// - Tab from a control that takes focus but is no tab stop (reached by a
//   click): GTK moves focus only along the chain of tab stops, and from a
//   control not in that chain it would not go on in the tab order.
// - A shortcut's key while a control's popup list (the camera box's) is open:
//   the list holds the keyboard and the box takes every key it gets, so the
//   window's shortcuts never see it.
// - The window manager's close request while that list is open: GTK drops the
//   delete event for a window while another window of its group holds the
//   input, and the list's grab stays, so the request would be lost.
// The form installs them when it is made and applies its layout.
#include <gtk/gtk.h>

#include "widgets/controlhost.h"
#include "widgets/layout.h"

namespace widgets {

// Makes the layout's tab stops, in tab order, the chain GTK moves focus along
// in the form's client area, and makes Tab and Shift+Tab from a control that
// takes focus but is no tab stop go on to the next tab stop after it in the
// tab order, or back to the one before.
void setTabChain(ControlHost& form, const FormLayout& layout);

// The popup list of one of the form's controls (the camera box's) while it is
// open and holds the input; nullptr otherwise, and once the window is being
// destroyed.
GtkMenuShell* openListOf(const ControlHost& form) noexcept;

// A key snooper (gtk_key_snooper_install, the form as its data, a
// ControlHost*): a key for an open popup list of one of the form's controls
// runs the form's shortcut, if it is one.
gint keyInList(GtkWidget* grab, GdkEventKey* key, gpointer form) noexcept;

// A filter on the form's X window (gdk_window_add_filter, the form as its
// data, a ControlHost*): the window manager's close request
// (WM_DELETE_WINDOW), seen before GDK turns it into GTK's delete event,
// closes an open list first.
GdkFilterReturn closeRequest(GdkXEvent* xevent, GdkEvent* event, gpointer form) noexcept;

} // namespace widgets
