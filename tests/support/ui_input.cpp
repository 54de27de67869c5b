// The input helpers of ui_input.h and ui_xtest.h: XTest key and pointer events
// on the window's own X connection, and a window manager's WM_PROTOCOLS messages.
#include "tests/support/ui_input.h"

#include <X11/XKBlib.h>
#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>
#include <gdk/gdkx.h>

#include <stdexcept>
#include <string>

#include "tests/support/ui_wait.h"
#include "tests/support/ui_xtest.h"

namespace uitest {

Display* xdisplay() {
    return GDK_DISPLAY_XDISPLAY(gdk_display_get_default());
}

void keyEvent(KeyCode code, bool down) {
    XTestFakeKeyEvent(xdisplay(), code, down, CurrentTime);
}

KeyCode keycode(const char* name) {
    KeySym sym = XStringToKeysym(name);
    KeyCode code = sym == NoSymbol ? 0 : XKeysymToKeycode(xdisplay(), sym);
    if (code == 0) throw std::runtime_error(std::string("no key for ") + name);
    return code;
}

void screenCentre(GtkWidget* widget, int& x, int& y) {
    GtkWidget* top = gtk_widget_get_toplevel(widget);
    int wx = 0, wy = 0, ox = 0, oy = 0;
    gtk_widget_translate_coordinates(widget, top, 0, 0, &wx, &wy);
    gdk_window_get_origin(top->window, &ox, &oy);
    x = ox + wx + widget->allocation.width / 2;
    y = oy + wy + widget->allocation.height / 2;
}

void sendMotion(GtkWidget* widget, int dx) {
    int x = 0, y = 0;
    screenCentre(widget, x, y);
    XTestFakeMotionEvent(xdisplay(), -1, x + dx, y, CurrentTime);
}

// Moves the pointer to the widget's centre and clicks, without waiting.
void sendClick(GtkWidget* widget) {
    Display* dpy = xdisplay();
    sendMotion(widget);
    XTestFakeButtonEvent(dpy, 1, True, CurrentTime);
    XTestFakeButtonEvent(dpy, 1, False, CurrentTime);
}

void pressKey(const char* key, bool ctrl, bool shift) {
    const KeyCode control = keycode("Control_L"), shiftKey = keycode("Shift_L");
    if (ctrl) keyEvent(control, true);
    if (shift) keyEvent(shiftKey, true);
    KeyCode code = keycode(key);
    keyEvent(code, true);
    keyEvent(code, false);
    if (shift) keyEvent(shiftKey, false);
    if (ctrl) keyEvent(control, false);
    settle();
}

void typeText(const std::string& text) {
    Display* dpy = xdisplay();
    KeyCode shift = keycode("Shift_L");
    for (unsigned char c : text) {
        KeySym sym = c;  // printable ASCII keysyms are the characters themselves
        KeyCode code = XKeysymToKeycode(dpy, sym);
        if (code == 0) throw std::runtime_error(std::string("no key types ") + char(c));
        bool shifted = XkbKeycodeToKeysym(dpy, code, 0, 0) != sym;
        if (shifted) keyEvent(shift, true);
        keyEvent(code, true);
        keyEvent(code, false);
        if (shifted) keyEvent(shift, false);
        settle();  // one change at a time, as a person types
    }
}

void click(GtkWidget* widget) {
    sendClick(widget);
    settle();
}

// Once a tooltip has been shown, GTK shows the next ones sooner ("browse mode")
// until a timeout, which starts when a tooltip is hidden, with the setting of
// that moment; its end cancels a tooltip still waiting to appear: a hand moves
// on and a new one starts, a resting test pointer would see none. A timeout
// already running keeps its length, so setting it in hover is not enough: a
// tooltip that GTK showed as the window mapped under the pointer, hidden by a
// click half a second before the hover, ended browse mode just after the
// hover's last motion, and the test waited for nothing (once in 17 runs under
// load). So test programs set it before each test too.
void keepTooltipsBrowsing() {
    gtk_settings_set_long_property(gtk_settings_get_default(), "gtk-tooltip-browse-mode-timeout", G_MAXINT, "uitest");
}

void hover(GtkWidget* widget) {
    keepTooltipsBrowsing();
    // A few motions, as a hand makes many: the first ones onto a new widget
    // may only hide the tooltip still shown for the last one.
    for (int dx : {-2, -1, 0}) {
        sendMotion(widget, dx);
        settle();
    }
}

void sendWmProtocol(Display* dpy, unsigned long xid, const char* protocol, long extra) {
    XEvent message{};
    message.xclient.type = ClientMessage;
    message.xclient.window = xid;
    message.xclient.message_type = XInternAtom(dpy, "WM_PROTOCOLS", False);
    message.xclient.format = 32;
    message.xclient.data.l[0] = static_cast<long>(XInternAtom(dpy, protocol, False));
    message.xclient.data.l[1] = CurrentTime;
    message.xclient.data.l[2] = extra;
    XSendEvent(dpy, xid, False, NoEventMask, &message);
}

void sendDeleteWindow(unsigned long xid) {
    Display* dpy = XOpenDisplay(nullptr);
    if (!dpy) throw std::runtime_error("no display");
    sendWmProtocol(dpy, xid, "WM_DELETE_WINDOW");
    XCloseDisplay(dpy);
}

} // namespace uitest
