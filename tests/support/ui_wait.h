#pragma once
// Waiting in tests, never for a time: settle() until the X server and GTK have
// handled everything sent so far (a round trip finds nothing pending; timers
// not yet due are outside it), a condition in this process (settling between
// looks) or in another one (polled: a command's output, a window's answer to a
// ping), and a window shown and focused. A bound in seconds (settle()'s is a
// minute of a toolkit that stays busy) only ends a hung run, never one that a
// slow machine reaches.
#include <gtk/gtk.h>

#include <functional>
#include <string>

namespace uitest {

// Lets the X server and GTK handle everything sent so far: a round trip to the
// server (which has then handled every request and input event sent, and
// queued the events they cause), then GTK's pending events and sources, again
// until a round trip finds nothing pending. After it, a check sees every
// consequence of what was sent, so "nothing happened" is a verdict too; only
// timers not yet due (a tooltip's delay) are outside it. Throws when the
// toolkit stays busy for a minute.
void settle();

// Lets GTK handle events until the condition holds; false if it still does not
// after `seconds`.
bool settledUntil(const std::function<bool()>& condition, double seconds = 60);
// The same, throwing std::runtime_error naming `what` when the bound is reached.
void waitUntil(const std::function<bool()>& done, const std::string& what, double seconds = 60);
// Polls the condition, without GTK (for another process's state); false if it
// still does not hold after `seconds`.
bool pollUntil(const std::function<bool()>& condition, double seconds = 60);
// Another process's top-level window answers a _NET_WM_PING, as window
// managers send it: that process's event loop runs, and has handled every event
// sent to it before the ping (a key that was to end it, for one). False if no
// answer comes within `seconds`.
bool answersPing(unsigned long xid, double seconds = 60);

// Mapped by the server, and the program has handled its MapNotify (GTK's own
// mapped flag is set as soon as the map is asked for).
bool onScreen(GtkWidget* window);
// Shows a window, waits until it is mapped and gives it the keyboard focus.
void showAndFocus(GtkWidget* window);

} // namespace uitest
