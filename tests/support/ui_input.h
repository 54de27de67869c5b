#pragma once
// Input as a person gives it: real key and pointer events through XTest, each
// followed by GTK handling it; and a window manager's request to close.
#include <gtk/gtk.h>

#include <string>

namespace uitest {

// Key presses through XTest, to whatever has the focus. `key` is an X keysym
// name ("Tab", "BackSpace", "a"); ctrl and shift hold those keys down.
void pressKey(const char* key, bool ctrl = false, bool shift = false);
// Types printable ASCII, with Shift where the keyboard needs it.
void typeText(const std::string& text);
// A left click at the widget's centre.
void click(GtkWidget* widget);
// Moves the pointer to the widget's centre and leaves it resting there.
void hover(GtkWidget* widget);
// Keeps GTK's tooltips in browse mode (see hover) for every tooltip hidden from
// now on. A test program sets it before each test, so that no end of browse mode
// started earlier in the test can cancel the tooltip its hover waits for.
void keepTooltipsBrowsing();

// Asks a window of another process to close, as a window manager does (WM_DELETE_WINDOW).
void sendDeleteWindow(unsigned long xid);

} // namespace uitest
