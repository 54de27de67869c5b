// The waits of ui_wait.h: settle() through round trips to the X server, and
// conditions asked until they hold or a bound ends a hung run.
#include "tests/support/ui_wait.h"

#include <X11/Xlib.h>
#include <gdk/gdkx.h>

#include <stdexcept>

#include "tests/support/ui_input.h"
#include "tests/support/ui_xtest.h"

namespace uitest {

bool onScreen(GtkWidget* window) {
    return gtk_widget_get_mapped(window) && !(gdk_window_get_state(window->window) & GDK_WINDOW_STATE_WITHDRAWN);
}

void settle() {
    const gint64 deadline = g_get_monotonic_time() + 60 * G_USEC_PER_SEC;
    for (;;) {
        XSync(xdisplay(), False);
        if (!gtk_events_pending()) return;
        while (gtk_events_pending()) gtk_main_iteration_do(FALSE);
        if (g_get_monotonic_time() > deadline) throw std::runtime_error("gave up waiting: GTK never went idle");
    }
}

namespace {

// Asks every `pause` microseconds until the condition holds or the bound is reached.
bool askUntil(const std::function<bool()>& condition, double seconds, gulong pause) {
    const gint64 deadline = g_get_monotonic_time() + static_cast<gint64>(seconds * G_USEC_PER_SEC);
    for (;;) {
        if (condition()) return true;
        if (g_get_monotonic_time() > deadline) return false;
        g_usleep(pause);
    }
}

} // namespace

// Another process is asked less often: each question may start a program (xdotool).
bool pollUntil(const std::function<bool()>& condition, double seconds) {
    return askUntil(condition, seconds, 10000);
}

bool settledUntil(const std::function<bool()>& condition, double seconds) {
    return askUntil([&] {
        settle();
        return condition();
    }, seconds, 1000);
}

void waitUntil(const std::function<bool()>& done, const std::string& what, double seconds) {
    if (!settledUntil(done, seconds)) throw std::runtime_error("gave up waiting: " + what);
}

void showAndFocus(GtkWidget* window) {
    gtk_widget_show_all(window);
    waitUntil([window] { return onScreen(window); }, "the window to map");
    XSetInputFocus(xdisplay(), GDK_WINDOW_XID(window->window), RevertToParent, CurrentTime);
    waitUntil([window] { return gtk_window_has_toplevel_focus(GTK_WINDOW(window)); }, "the window to take the focus");
}

bool answersPing(unsigned long xid, double seconds) {
    Display* dpy = XOpenDisplay(nullptr);
    if (!dpy) throw std::runtime_error("no display");
    // A window already gone makes the ping a BadWindow error: no answer, not the end of the tests.
    int (*const previous)(Display*, XErrorEvent*) = XSetErrorHandler(+[](Display*, XErrorEvent*) noexcept { return 0; });
    const Window root = DefaultRootWindow(dpy);
    // The answer goes to the root window, for the window manager; anyone may listen.
    XSelectInput(dpy, root, SubstructureNotifyMask);
    const Atom protocols = XInternAtom(dpy, "WM_PROTOCOLS", False), ping = XInternAtom(dpy, "_NET_WM_PING", False);
    sendWmProtocol(dpy, xid, "_NET_WM_PING", static_cast<long>(xid));
    XFlush(dpy);
    const bool answered = pollUntil([&] {
        while (XPending(dpy)) {
            XEvent e;
            XNextEvent(dpy, &e);
            if (e.type == ClientMessage && e.xclient.window == root && e.xclient.message_type == protocols &&
                static_cast<Atom>(e.xclient.data.l[0]) == ping && static_cast<unsigned long>(e.xclient.data.l[2]) == xid)
                return true;
        }
        return false;
    }, seconds);
    XCloseDisplay(dpy);
    XSetErrorHandler(previous);
    return answered;
}

} // namespace uitest
