#include "widgets/toolwindow.h"

#include <X11/Xlib.h>
#include <gdk/gdkx.h>

#include <array>

namespace widgets {

void setToolWindowHints(GtkWindow* window) {
    gtk_window_set_type_hint(window, GDK_WINDOW_TYPE_HINT_UTILITY);
    Display* display = GDK_DISPLAY_XDISPLAY(gtk_widget_get_display(GTK_WIDGET(window)));
    // Interned together, Xlib's atom cache answers GDK when it asks for the type hint.
    std::array<char*, 2> names = {const_cast<char*>("_MOTIF_WM_HINTS"),
                                  const_cast<char*>("_NET_WM_WINDOW_TYPE_UTILITY")};
    std::array<Atom, 2> atoms{};
    XInternAtoms(display, names.data(), static_cast<int>(names.size()), False, atoms.data());
    gtk_widget_realize(GTK_WIDGET(window));

    // The Motif hints as window managers read them: flags, functions, decorations,
    // input mode, status. GDK's function and decoration bits are the Motif ones.
    enum : unsigned long { kFunctions = 1, kDecorations = 2 };
    const std::array<unsigned long, 5> hints = {kFunctions | kDecorations, GDK_FUNC_MOVE | GDK_FUNC_CLOSE,
                                                GDK_DECOR_TITLE | GDK_DECOR_MENU, 0, 0};
    XChangeProperty(display, GDK_WINDOW_XID(GTK_WIDGET(window)->window), atoms[0], atoms[0], 32, PropModeReplace,
                    reinterpret_cast<const unsigned char*>(hints.data()), static_cast<int>(hints.size()));
}

} // namespace widgets
