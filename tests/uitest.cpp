#include "tests/uitest.h"

#include <X11/XKBlib.h>
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>
#include <gdk/gdkx.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <stdexcept>
#include <string>

#include "xvfb/xproperty.h"

namespace uitest {
namespace {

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

void sendMotion(GtkWidget* widget, int dx = 0) {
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

// Mapped by the server, and the program has handled its MapNotify (GTK's own
// mapped flag is set as soon as the map is asked for).
bool onScreen(GtkWidget* window) {
    return gtk_widget_get_mapped(window) && !(gdk_window_get_state(window->window) & GDK_WINDOW_STATE_WITHDRAWN);
}

} // namespace

void settle() {
    for (int round = 0; round < 3; ++round) {
        XSync(xdisplay(), False);
        while (gtk_events_pending()) gtk_main_iteration_do(FALSE);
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

void hover(GtkWidget* widget) {
    // Once a tooltip has been shown, GTK shows the next ones sooner ("browse
    // mode") until a timeout, and that timeout's end cancels a tooltip still
    // waiting to appear: a hand moves on and a new one starts, a resting test
    // pointer would see none. So tests stay in browse mode.
    gtk_settings_set_long_property(gtk_widget_get_settings(widget), "gtk-tooltip-browse-mode-timeout", G_MAXINT,
                                   "uitest");
    // A few motions, as a hand makes many: the first ones onto a new widget
    // may only hide the tooltip still shown for the last one.
    for (int dx : {-2, -1, 0}) {
        sendMotion(widget, dx);
        settle();
    }
}

namespace {

// The first shown label inside a widget, depth first.
GtkWidget* shownLabelIn(GtkWidget* widget) {
    if (!gtk_widget_get_visible(widget)) return nullptr;
    if (GTK_IS_LABEL(widget)) return widget;
    if (!GTK_IS_CONTAINER(widget)) return nullptr;
    GtkWidget* found = nullptr;
    GList* children = gtk_container_get_children(GTK_CONTAINER(widget));
    for (GList* c = children; c && !found; c = c->next) found = shownLabelIn(GTK_WIDGET(c->data));
    g_list_free(children);
    return found;
}

} // namespace

std::string shownTooltip() {
    // GTK shows a text tooltip as a label in a popup window named "gtk-tooltip".
    std::string text;
    GList* windows = gtk_window_list_toplevels();
    for (GList* w = windows; w; w = w->next) {
        GtkWidget* window = GTK_WIDGET(w->data);
        if (g_strcmp0(gtk_widget_get_name(window), "gtk-tooltip") != 0 || !onScreen(window)) continue;
        if (GtkWidget* label = shownLabelIn(window)) text = gtk_label_get_text(GTK_LABEL(label));
    }
    g_list_free(windows);
    return text;
}

namespace {

// A window's format-32 property of the given type.
std::vector<unsigned long> property32(GtkWidget* window, const char* name, Atom type) {
    Display* dpy = xdisplay();
    const std::vector<std::uint32_t> items =
        xproperty::cards(dpy, GDK_WINDOW_XID(window->window), XInternAtom(dpy, name, False), type);
    return {items.begin(), items.end()};
}

} // namespace

std::vector<NetWmIconImage> netWmIcon(GtkWidget* window) {
    const std::vector<unsigned long> words = property32(window, "_NET_WM_ICON", XA_CARDINAL);
    std::vector<NetWmIconImage> images;
    for (std::size_t i = 0; i + 1 < words.size();) {
        NetWmIconImage image{static_cast<int>(words[i]), static_cast<int>(words[i + 1]), {}};
        i += 2;
        for (unsigned long n = words[i - 2] * words[i - 1]; n > 0 && i < words.size(); --n, ++i)
            image.argb.push_back(static_cast<std::uint32_t>(words[i]));
        images.push_back(std::move(image));
    }
    return images;
}

std::vector<unsigned long> motifWmHints(GtkWidget* window) {
    return property32(window, "_MOTIF_WM_HINTS", XInternAtom(xdisplay(), "_MOTIF_WM_HINTS", False));
}

std::vector<int> netWmIconSizes(GtkWidget* window) {
    std::vector<int> sizes;
    for (const NetWmIconImage& image : netWmIcon(window))
        sizes.push_back(image.width == image.height ? image.width : -1);
    return sizes;
}

WmHintsIcon wmHintsIcon(GtkWidget* window) {
    WmHintsIcon icon;
    Display* dpy = xdisplay();
    XWMHints* hints = XGetWMHints(dpy, GDK_WINDOW_XID(window->window));
    if (!hints) return icon;
    // Every pixel of a pixmap, row by row, as XGetPixel gives it.
    auto pixels = [dpy](Pixmap pixmap, int& width, int& height) {
        std::vector<unsigned long> out;
        Window root;
        int x, y;
        unsigned w, h, border, depth;
        if (!XGetGeometry(dpy, pixmap, &root, &x, &y, &w, &h, &border, &depth)) return out;
        width = static_cast<int>(w);
        height = static_cast<int>(h);
        XImage* image = XGetImage(dpy, pixmap, 0, 0, w, h, AllPlanes, ZPixmap);
        if (!image) return out;
        for (int row = 0; row < height; ++row)
            for (int col = 0; col < width; ++col) out.push_back(XGetPixel(image, col, row));
        XDestroyImage(image);
        return out;
    };
    if (hints->flags & IconPixmapHint)
        for (unsigned long p : pixels(hints->icon_pixmap, icon.width, icon.height))
            icon.rgb.push_back(static_cast<std::uint32_t>(p & 0xffffff));
    if ((hints->flags & IconMaskHint) && hints->icon_mask != None) {
        int width = 0, height = 0;
        for (unsigned long p : pixels(hints->icon_mask, width, height)) icon.mask.push_back(p != 0);
    }
    XFree(hints);
    return icon;
}

bool buttonsOnScreen(GtkWidget* box) {
    GdkScreen* screen = gtk_widget_get_screen(box);
    for (int response : {GTK_RESPONSE_OK, GTK_RESPONSE_CANCEL}) {
        GtkWidget* button = gtk_dialog_get_widget_for_response(GTK_DIALOG(box), response);
        if (!button || !gtk_widget_get_mapped(button) || button->allocation.width <= 1) return false;
        int x = 0, y = 0;
        gdk_window_get_origin(button->window, &x, &y);
        x += button->allocation.x;
        y += button->allocation.y;
        if (x < 0 || y < 0 || x + button->allocation.width > gdk_screen_get_width(screen) ||
            y + button->allocation.height > gdk_screen_get_height(screen))
            return false;
    }
    return true;
}

std::string commandOutput(const std::string& command) {
    std::string out;
    if (FILE* p = popen(command.c_str(), "r")) {
        char buf[256];
        while (std::fgets(buf, sizeof buf, p)) out += buf;
        pclose(p);
    }
    while (!out.empty() && (out.back() == '\n' || out.back() == ' ')) out.pop_back();
    return out;
}

void sendDeleteWindow(unsigned long xid) {
    Display* dpy = XOpenDisplay(nullptr);
    if (!dpy) throw std::runtime_error("no display");
    XEvent close{};
    close.xclient.type = ClientMessage;
    close.xclient.window = xid;
    close.xclient.message_type = XInternAtom(dpy, "WM_PROTOCOLS", False);
    close.xclient.format = 32;
    close.xclient.data.l[0] = static_cast<long>(XInternAtom(dpy, "WM_DELETE_WINDOW", False));
    close.xclient.data.l[1] = CurrentTime;
    XSendEvent(dpy, xid, False, NoEventMask, &close);
    XCloseDisplay(dpy);
}

namespace {

// The lines of a message box's text as its label lays them out.
std::vector<std::string> messageLines(GtkWidget* box) {
    std::vector<std::string> lines;
    GList* parts = gtk_container_get_children(GTK_CONTAINER(gtk_message_dialog_get_message_area(GTK_MESSAGE_DIALOG(box))));
    for (GList* p = parts; p && lines.empty(); p = p->next) {
        if (!GTK_IS_LABEL(p->data) || !gtk_widget_get_visible(GTK_WIDGET(p->data))) continue;
        PangoLayout* layout = gtk_label_get_layout(GTK_LABEL(p->data));
        const std::string text = pango_layout_get_text(layout);
        for (GSList* l = pango_layout_get_lines_readonly(layout); l; l = l->next) {
            const PangoLayoutLine* line = static_cast<PangoLayoutLine*>(l->data);
            lines.push_back(text.substr(static_cast<std::size_t>(line->start_index), static_cast<std::size_t>(line->length)));
        }
    }
    g_list_free(parts);
    return lines;
}

} // namespace

BoxAnswerer::BoxAnswerer(Answer answer) : answer_(answer), source_(g_timeout_add(10, poll, this)) {}

BoxAnswerer::~BoxAnswerer() {
    g_source_remove(source_);
}

gboolean BoxAnswerer::poll(gpointer data) {
    auto* self = static_cast<BoxAnswerer*>(data);
    GList* windows = gtk_window_list_toplevels();
    for (GList* w = windows; w; w = w->next) {
        GtkWidget* box = GTK_WIDGET(w->data);
        if (!GTK_IS_MESSAGE_DIALOG(box) || !onScreen(box)) continue;
        if (g_object_get_data(G_OBJECT(box), "uitest-answered")) continue;
        GtkWidget* button = gtk_dialog_get_widget_for_response(GTK_DIALOG(box), GTK_RESPONSE_OK);
        if (!button || !gtk_widget_get_mapped(button) || button->allocation.width <= 1) continue;
        if (self->inspect) self->inspect(box);
        gchar* text = nullptr;
        GtkMessageType type = GTK_MESSAGE_OTHER;
        GtkWidget* image = nullptr;
        g_object_get(box, "text", &text, "message-type", &type, "image", &image, nullptr);
        gchar* stock = nullptr;
        if (image && GTK_IS_IMAGE(image) && gtk_image_get_storage_type(GTK_IMAGE(image)) == GTK_IMAGE_STOCK)
            gtk_image_get_stock(GTK_IMAGE(image), &stock, nullptr);
        BoxSeen seen{gtk_window_get_title(GTK_WINDOW(box)), text ? text : "", netWmIconSizes(box),
                     type == GTK_MESSAGE_ERROR && stock && std::string(stock) == GTK_STOCK_DIALOG_ERROR, {}, {}};
        g_free(text);
        if (image) g_object_unref(image);
        seen.lines = messageLines(box);
        gdk_window_get_frame_extents(box->window, &seen.frame);
        self->seen.push_back(std::move(seen));
        g_object_set_data(G_OBJECT(box), "uitest-answered", box);
        // Handled by the box's own event loop once this returns. The box has
        // GTK's grab, so it gets Return whichever window has the focus; a
        // button off the screen cannot be clicked, and Return answers OK too.
        int x = 0, y = 0;
        screenCentre(button, x, y);
        GdkScreen* screen = gtk_widget_get_screen(box);
        const bool onTheScreen = x >= 0 && y >= 0 && x < gdk_screen_get_width(screen) && y < gdk_screen_get_height(screen);
        if (self->answer_ == Answer::ClickOk && onTheScreen) {
            sendClick(button);
        } else {
            keyEvent(keycode("Return"), true);
            keyEvent(keycode("Return"), false);
        }
        XFlush(xdisplay());
    }
    g_list_free(windows);
    return TRUE;
}

} // namespace uitest
