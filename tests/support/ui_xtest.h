#pragma once
// The pieces the input helpers are made of, shared by the helpers that must
// not wait for GTK (the error-box answerer runs inside GTK's loop). Xlib comes
// in here, so the tests' own headers stay free of its macros (its None would
// replace a name GoogleTest uses).
#include <X11/Xlib.h>
#include <gtk/gtk.h>

namespace uitest {

// The window's X connection, a key by its keysym name, one key event, a
// widget's centre on the screen, the pointer moved there (dx pixels beside it),
// and a click there; none of them waits.
Display* xdisplay();
KeyCode keycode(const char* name);
void keyEvent(KeyCode code, bool down);
void screenCentre(GtkWidget* widget, int& x, int& y);
void sendMotion(GtkWidget* widget, int dx = 0);
void sendClick(GtkWidget* widget);
// A window manager's WM_PROTOCOLS message to a window: the protocol's atom, the
// time, and `extra` in the third word.
void sendWmProtocol(Display* dpy, unsigned long xid, const char* protocol, long extra = 0);

} // namespace uitest
