#include "widgets/fixedmainwindow.h"

#include <X11/Xlib.h>
#include <gdk/gdkx.h>

namespace widgets {

void setFixedMainWindowHints(GtkWindow* window) {
    Display* display = GDK_DISPLAY_XDISPLAY(gtk_widget_get_display(GTK_WIDGET(window)));
    // Interned together, Xlib's atom cache answers GDK when it writes the
    // window's type as it realizes it.
    std::array<char*, 2> names = {const_cast<char*>("_MOTIF_WM_HINTS"),
                                  const_cast<char*>("_NET_WM_WINDOW_TYPE_NORMAL")};
    std::array<Atom, 2> atoms{};
    XInternAtoms(display, names.data(), static_cast<int>(names.size()), False, atoms.data());
    gtk_widget_realize(GTK_WIDGET(window));
    XChangeProperty(display, GDK_WINDOW_XID(GTK_WIDGET(window)->window), atoms[0], atoms[0], 32, PropModeReplace,
                    reinterpret_cast<const unsigned char*>(kFixedMainWindowMotifHints.data()),
                    static_cast<int>(kFixedMainWindowMotifHints.size()));
}

} // namespace widgets
