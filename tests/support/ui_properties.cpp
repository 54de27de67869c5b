// The read-back helpers of ui_properties.h: X properties and hints of our own
// windows, the tooltip GTK shows, and another process's dialogs on the screen.
#include "tests/support/ui_properties.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <gdk/gdkx.h>

#include <algorithm>
#include <cstdint>
#include <limits>
#include <vector>

#include "display/xproperty.h"
#include "tests/support/ui_input.h"
#include "tests/support/ui_toplevels.h"
#include "tests/support/ui_wait.h"
#include "tests/support/ui_xtest.h"

namespace uitest {

// A hidden widget ends its branch: a visible label inside a hidden container is not found. The
// child list is a fresh one and is freed here, while the widgets in it still belong to their
// container.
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

GtkWidget* shownTooltipLabel() {
    // GTK shows a text tooltip as a label in a popup window named "gtk-tooltip".
    GtkWidget* found = nullptr;
    GList* windows = gtk_window_list_toplevels();
    for (GList* w = windows; w; w = w->next) {
        GtkWidget* window = GTK_WIDGET(w->data);
        if (g_strcmp0(gtk_widget_get_name(window), "gtk-tooltip") != 0 || !onScreen(window)) continue;
        // The walk goes on after a match, so with two tooltip windows on the screen the later one
        // in GTK's list wins.
        if (GtkWidget* label = shownLabelIn(window)) found = label;
    }
    g_list_free(windows);
    return found;
}

std::string shownTooltip() {
    GtkWidget* label = shownTooltipLabel();
    return label ? gtk_label_get_text(GTK_LABEL(label)) : "";
}

namespace {

// A window's format-32 property of the given type.
std::vector<unsigned long> property32(GtkWidget* window, const char* name, Atom type) {
    // Needs a realized window, since its X id is read from window->window. The 32-bit items are
    // widened to unsigned long, the type Xlib uses for atoms.
    Display* dpy = xdisplay();
    const std::vector<std::uint32_t> items =
        display::propertyCards(dpy, GDK_WINDOW_XID(window->window), XInternAtom(dpy, name, False), type);
    return {items.begin(), items.end()};
}

} // namespace

std::vector<NetWmIconImage> netWmIcon(GtkWidget* window) {
    const std::vector<unsigned long> words = property32(window, "_NET_WM_ICON", XA_CARDINAL);
    std::vector<NetWmIconImage> images;
    // Each image is a width word, a height word, then width × height pixels: a 16 × 16 image fills
    // 2 + 256 words, so the next header stands at index 258. A single word left at the end is no
    // header and ends the loop.
    for (std::size_t i = 0; i + 1 < words.size();) {
        NetWmIconImage image{static_cast<int>(words[i]), static_cast<int>(words[i + 1]), {}};
        i += 2;
        // The count is taken once, from the two header words just passed, before i moves on. Data
        // shorter than its header claims stops at the end of words and leaves argb short.
        for (unsigned long n = words[i - 2] * words[i - 1]; n > 0 && i < words.size(); --n, ++i)
            image.argb.push_back(static_cast<std::uint32_t>(words[i]));
        images.push_back(std::move(image));
    }
    return images;
}

std::vector<unsigned long> motifWmHints(GtkWidget* window) {
    // This property's type is the atom of its own name, hence the same string twice.
    return property32(window, "_MOTIF_WM_HINTS", XInternAtom(xdisplay(), "_MOTIF_WM_HINTS", False));
}

std::vector<std::string> atomNames(GtkWidget* window, const char* property) {
    std::vector<std::string> names;
    for (unsigned long atom : property32(window, property, XA_ATOM)) {
        char* name = XGetAtomName(xdisplay(), atom);
        // A null name becomes an empty string, so each name keeps its atom's position.
        names.emplace_back(name ? name : "");
        if (name) XFree(name);
    }
    return names;
}

// Each image's width and height only, not its pixels: a long run meets
// thousands of error boxes, each with six images.
std::vector<int> netWmIconSizes(GtkWidget* window) {
    Display* dpy = xdisplay();
    const Atom icon = XInternAtom(dpy, "_NET_WM_ICON", False);
    std::vector<int> sizes;
    // The offset counts 32-bit items. After a 16 × 16 image at 0 the next header is read at 0 + 2
    // + 256 = 258; a read that brings fewer than two words ends the walk.
    for (long offset = 0;;) {
        const std::vector<std::uint32_t> header =
            display::propertyCards(dpy, GDK_WINDOW_XID(window->window), icon, XA_CARDINAL, offset, 2);
        if (header.size() < 2) return sizes;
        sizes.push_back(header[0] == header[1] ? static_cast<int>(header[0]) : -1);
        // The next image's header, unless the sizes claim more than an offset can reach.
        const std::uint64_t next = static_cast<std::uint64_t>(offset) + 2 + std::uint64_t{header[0]} * header[1];
        if (next > static_cast<std::uint64_t>(std::numeric_limits<long>::max())) return sizes;
        offset = static_cast<long>(next);
    }
}

// The icon and its mask are pixmaps held by the server, so both go through the same lambda, which
// asks for the size first and then copies the pixels over.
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
        // When this fails, width and height keep the caller's zeros and no pixels come back.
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
    // The mask 0xffffff keeps the low 24 bits: a pixel 0xff102030 is stored as 0x102030.
    if (hints->flags & IconPixmapHint)
        for (unsigned long p : pixels(hints->icon_pixmap, icon.width, icon.height))
            icon.rgb.push_back(static_cast<std::uint32_t>(p & 0xffffff));
    // The mask's size goes into locals, because the result holds only the icon's. Any nonzero
    // pixel counts as a set bit.
    if ((hints->flags & IconMaskHint) && hints->icon_mask != None) {
        int width = 0, height = 0;
        for (unsigned long p : pixels(hints->icon_mask, width, height)) icon.mask.push_back(p != 0);
    }
    XFree(hints);
    return icon;
}

// All questions go over the walk's own connection, not xdisplay(). They run while shownTopLevel
// ignores X errors, so a window that vanishes between two of them just fails to match.
unsigned long shownDialogOver(unsigned long xid) {
    return shownTopLevel([xid](Display* dpy, Window w, const XWindowAttributes&) {
        Window owner = 0;
        // Only a direct owner counts: a dialog over another dialog of that window does not match.
        if (!XGetTransientForHint(dpy, w, &owner) || owner != xid) return false;
        const Atom typeAtom = XInternAtom(dpy, "_NET_WM_WINDOW_TYPE", False);
        const Atom dialog = XInternAtom(dpy, "_NET_WM_WINDOW_TYPE_DIALOG", False);
        const std::vector<std::uint32_t> types = display::propertyCards(dpy, w, typeAtom, XA_ATOM);
        // The type property is a list, so the dialog atom may stand anywhere in it.
        return std::find(types.begin(), types.end(), dialog) != types.end();
    });
}

} // namespace uitest
