#include "widgets/formkeys.h"

#include <X11/Xlib.h>
#include <gdk/gdkkeysyms.h>
#include <gdk/gdkx.h>

#include <algorithm>
#include <vector>

#include "widgets/control.h"
#include "widgets/signal.h"

namespace widgets {
namespace {

// The rows of every control that takes focus, in tab order.
std::vector<const ControlLayout*> tabOrder(const FormLayout& layout) {
    std::vector<const ControlLayout*> order;
    for (const ControlLayout& row : layout.controls)
        if (takesFocus(row)) order.push_back(&row);
    std::ranges::sort(order, {}, &ControlLayout::tabOrder);
    return order;
}

// Tab and Shift+Tab from a control that Tab itself never lands on: on to the
// next tab stop after it in the tab order, or back to the one before.
void tabOnFrom(const ControlHost& form, const FormLayout& layout, const ControlLayout& from, bool backwards) {
    const std::vector<const ControlLayout*> order = tabOrder(layout);
    const auto here = std::ranges::find(order, &from);
    const std::ptrdiff_t n = std::ssize(order), at = here - order.begin();
    for (std::ptrdiff_t step = 1; step < n; ++step) {
        const ControlLayout* next = order[static_cast<std::size_t>((at + (backwards ? n - step : step)) % n)];
        if (isTabStop(*next)) {
            gtk_widget_grab_focus(form.findControl(next->name)->widget());
            return;
        }
    }
}

} // namespace

void setTabChain(ControlHost& form, const FormLayout& layout) {
    // A control that takes focus but is no tab stop (the pixel-size edit) is
    // left out of the chain and reached by a click; Tab from there goes on in
    // the tab order, which GTK, not finding it in the chain, would not do.
    for (const ControlLayout* row : tabOrder(layout)) {
        if (isTabStop(*row)) continue;
        connect<gboolean(GtkWidget*, GdkEventKey*)>(form.findControl(row->name)->widget(), "key-press-event",
                                                    [&form, &layout, row](GtkWidget*, GdkEventKey* key) -> gboolean {
            const bool tab = key->keyval == GDK_KEY_Tab || key->keyval == GDK_KEY_KP_Tab;
            const bool backTab = key->keyval == GDK_KEY_ISO_Left_Tab || (tab && (key->state & GDK_SHIFT_MASK));
            if (!(tab || backTab) || (key->state & (GDK_CONTROL_MASK | GDK_MOD1_MASK))) return FALSE;
            tabOnFrom(form, layout, *row, backTab);
            return TRUE;
        });
    }
    GList* chain = nullptr;
    for (const ControlLayout* row : tabOrder(layout))
        if (isTabStop(*row)) chain = g_list_append(chain, form.findControl(row->name)->widget());
    gtk_container_set_focus_chain(GTK_CONTAINER(form.client()), chain);
    g_list_free(chain);
}

GtkMenuShell* openListOf(const ControlHost& form) noexcept {
    GtkWidget* grab = gtk_grab_get_current();
    if (form.closing() || !grab || !GTK_IS_MENU(grab)) return nullptr;
    GtkWidget* owner = gtk_menu_get_attach_widget(GTK_MENU(grab));
    return owner && gtk_widget_get_toplevel(owner) == GTK_WIDGET(form.window()) ? GTK_MENU_SHELL(grab) : nullptr;
}

// An open list holds the keyboard, and the box takes every key the list gets,
// so neither the window nor a handler on the list ever sees a shortcut then.
// A key snooper is asked before any widget. A shortcut's key closes the list
// first: GTK crashed at a later event when the window was destroyed under the
// open list. The lock keys do not count, as in the window: the key is looked
// up by its lower-case symbol without them. Keys for a modal box pass by.
gint keyInList(GtkWidget*, GdkEventKey* key, gpointer form) noexcept {
    const ControlHost& self = *static_cast<const ControlHost*>(form);
    if (key->type != GDK_KEY_PRESS) return FALSE;
    GtkMenuShell* list = openListOf(self);
    if (!list) return FALSE;
    const auto modifiers = GdkModifierType(key->state & gtk_accelerator_get_default_mod_mask());
    guint found = 0;
    gtk_accel_group_query(self.shortcuts(), gdk_keyval_to_lower(key->keyval), modifiers, &found);
    if (found == 0) return FALSE;
    gtk_menu_shell_deactivate(list);
    guarded([&] { gtk_window_activate_key(self.window(), key); });
    return TRUE;
}

// Closing the list here lets the delete event that GDK makes of this message
// reach the window, which then closes as Close does. A modal box's grab is no
// list: the request stays ignored while the box is open.
GdkFilterReturn closeRequest(GdkXEvent* xevent, GdkEvent*, gpointer form) noexcept {
    const XEvent& message = *static_cast<XEvent*>(xevent);
    if (message.type != ClientMessage || message.xclient.format != 32) return GDK_FILTER_CONTINUE;
    GdkDisplay* display = gdk_x11_lookup_xdisplay(message.xclient.display);
    if (!display || message.xclient.message_type != gdk_x11_get_xatom_by_name_for_display(display, "WM_PROTOCOLS") ||
        static_cast<Atom>(message.xclient.data.l[0]) != gdk_x11_get_xatom_by_name_for_display(display, "WM_DELETE_WINDOW"))
        return GDK_FILTER_CONTINUE;
    if (GtkMenuShell* list = openListOf(*static_cast<const ControlHost*>(form))) gtk_menu_shell_deactivate(list);
    return GDK_FILTER_CONTINUE;
}

} // namespace widgets
