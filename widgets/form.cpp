#include "widgets/form.h"

#include <X11/Xlib.h>
#include <gdk/gdkkeysyms.h>
#include <gdk/gdkx.h>

#include <algorithm>
#include <memory>
#include <stdexcept>
#include <vector>

#include "widgets/application.h"
#include "widgets/placement.h"
#include "widgets/signal.h"
#include "widgets/toolwindow.h"

namespace widgets {

Form::Form()
    : window_(gtk_window_new(GTK_WINDOW_TOPLEVEL)),
      client_(gtk_fixed_new()),
      shortcuts_(gtk_accel_group_new()),
      listKeys_(gtk_key_snooper_install(&Form::keyInList, this)) {
    gtk_container_add(GTK_CONTAINER(window_), client_);
    gtk_window_add_accel_group(window(), shortcuts_);
    connect<void()>(window_, "destroy", [this] { destroyed(); });
    connect<void()>(window_, "realize", [this] { gdk_window_add_filter(window_->window, &Form::closeRequest, this); });
    Application::instance().icon().applyTo(window_);
    Application::instance().formCreated(*this);
}

Form::~Form() {
    close();
    gtk_key_snooper_remove(listKeys_);
    g_object_unref(shortcuts_);
}

void Form::destroyed() {
    window_ = nullptr;
    Application::instance().formDestroyed(*this);
}

void Form::add(Control& control) {
    if (!controls_.emplace(control.name(), &control).second)
        throw std::logic_error("two controls named " + control.name());
    gtk_fixed_put(client(), control.widget(), 0, 0);
}

Control* Form::findControl(std::string_view name) const {
    auto it = controls_.find(name);
    return it == controls_.end() ? nullptr : it->second;
}

void Form::applyLayout(const FormLayout& layout) {
    layout_ = &layout;
    gtk_window_set_title(window(), layout.caption);
    // Every pixel of the layout, the window's own size and place included,
    // grows with the desktop's text scale; the controls scale theirs as they
    // are placed. The scale is held to what lets the window lie on the monitor
    // it opens on, the one at its place at the desktop's scale.
    GdkScreen* screen = gtk_widget_get_screen(window_);
    const Scale desktop = Scale::ofDesktop(screen);
    const GdkRectangle area = usableArea(screen, monitorAt(screen, desktop(layout.left), desktop(layout.top)));
    scale_ = desktop.fittedTo(layout.clientWidth, layout.clientHeight, area);
    const GdkRectangle wanted{scale_(layout.left), scale_(layout.top), scale_(layout.clientWidth),
                              scale_(layout.clientHeight)};
    gtk_widget_set_size_request(client_, wanted.width, wanted.height);
    gtk_window_set_resizable(window(), FALSE);
    // The frame a window manager adds is not known before the map; such a
    // manager keeps its windows on the screen itself.
    const GdkPoint place = placeWithin(area, wanted);
    gtk_window_move(window(), place.x, place.y);
    if (layout.font) {
        // A style bound to the window's name reaches every widget inside it,
        // the labels within buttons and the combo box's entry included. Its
        // font follows the scale where the desktop's DPI was held back.
        PangoFontDescription* font = pango_font_description_from_string(layout.font);
        scale_.font(font);
        const std::unique_ptr<gchar, decltype(&g_free)> fontName(pango_font_description_to_string(font), g_free);
        pango_font_description_free(font);
        gtk_widget_set_name(window_, layout.name);
        std::string style = std::string("style \"") + layout.name + "-font\" { font_name = \"" + fontName.get() +
                            "\" }\nwidget \"" + layout.name + "*\" style \"" + layout.name + "-font\"\n";
        gtk_rc_parse_string(style.c_str());
        gtk_rc_reset_styles(gtk_settings_get_default());
    }
    if (layout.toolWindow) setToolWindowHints(window());

    for (const ControlLayout& row : layout.controls) {
        Control* control = findControl(row.name);
        if (!control || control->kind() != row.kind)
            throw std::logic_error(std::string("layout names no control of its kind: ") + row.name);
        control->applyLayout(row);
    }
    if (controls_.size() != layout.controls.size()) throw std::logic_error("layout leaves a control out");

    // GTK moves focus along the chain of tab stops. A control that takes focus
    // but is no tab stop (the pixel-size edit) is left out of it and reached by
    // a click; Tab from there goes on in the tab order, which GTK, not finding
    // it in the chain, would not do.
    for (const ControlLayout* row : tabOrder()) {
        if (isTabStop(*row)) continue;
        connect<gboolean(GtkWidget*, GdkEventKey*)>(findControl(row->name)->widget(), "key-press-event",
                                                    [this, row](GtkWidget*, GdkEventKey* key) -> gboolean {
            const bool tab = key->keyval == GDK_KEY_Tab || key->keyval == GDK_KEY_KP_Tab;
            const bool backTab = key->keyval == GDK_KEY_ISO_Left_Tab || (tab && (key->state & GDK_SHIFT_MASK));
            if (!(tab || backTab) || (key->state & (GDK_CONTROL_MASK | GDK_MOD1_MASK))) return FALSE;
            tabOnFrom(*row, backTab);
            return TRUE;
        });
    }
    GList* chain = nullptr;
    for (const ControlLayout* row : tabOrder())
        if (isTabStop(*row)) chain = g_list_append(chain, findControl(row->name)->widget());
    gtk_container_set_focus_chain(GTK_CONTAINER(client_), chain);
    g_list_free(chain);
}

std::vector<const ControlLayout*> Form::tabOrder() const {
    std::vector<const ControlLayout*> order;
    for (const ControlLayout& row : layout_->controls)
        if (takesFocus(row)) order.push_back(&row);
    std::ranges::sort(order, {}, &ControlLayout::tabOrder);
    return order;
}

void Form::tabOnFrom(const ControlLayout& from, bool backwards) {
    const std::vector<const ControlLayout*> order = tabOrder();
    const auto here = std::ranges::find(order, &from);
    const std::ptrdiff_t n = std::ssize(order), at = here - order.begin();
    for (std::ptrdiff_t step = 1; step < n; ++step) {
        const ControlLayout* next = order[static_cast<std::size_t>((at + (backwards ? n - step : step)) % n)];
        if (isTabStop(*next)) {
            gtk_widget_grab_focus(findControl(next->name)->widget());
            return;
        }
    }
}

void Form::bind(std::string_view handler, const Event& event) {
    bool used = false;
    if (layout_->onCreate && handler == layout_->onCreate) {
        onCreate_ = event;
        used = true;
    }
    for (const ControlLayout& row : layout_->controls) {
        if (row.handler && row.handler == handler) {
            findControl(row.name)->onEvent = event;
            used = true;
        }
    }
    if (!used) throw std::logic_error("layout never names " + std::string(handler));
}

void Form::created() {
    for (const ControlLayout& row : layout_->controls)
        if (row.handler && !findControl(row.name)->onEvent)
            throw std::logic_error("no handler bound for " + std::string(row.handler));
    if (layout_->onCreate && !onCreate_) throw std::logic_error("no handler bound for " + std::string(layout_->onCreate));
    if (onCreate_) guarded([this] { onCreate_(nullptr); });
}

void Form::show() {
    gtk_widget_show_all(window_);
}

// An open list (the camera box's) holds the keyboard, and the box takes every
// key the list gets, so neither the window nor a handler on the list ever sees
// a shortcut then. A key snooper is asked before any widget. A shortcut's key
// closes the list first: GTK crashed at a later event when the window was
// destroyed under the open list. The lock keys do not count, as in the window:
// the key is looked up by its lower-case symbol without them. Keys for a modal
// box pass by.
gint Form::keyInList(GtkWidget*, GdkEventKey* key, gpointer form) noexcept {
    Form& self = *static_cast<Form*>(form);
    if (key->type != GDK_KEY_PRESS) return FALSE;
    GtkMenuShell* list = self.openList();
    if (!list) return FALSE;
    const auto modifiers = GdkModifierType(key->state & gtk_accelerator_get_default_mod_mask());
    guint found = 0;
    gtk_accel_group_query(self.shortcuts_, gdk_keyval_to_lower(key->keyval), modifiers, &found);
    if (found == 0) return FALSE;
    gtk_menu_shell_deactivate(list);
    guarded([&] { gtk_window_activate_key(self.window(), key); });
    return TRUE;
}

GtkMenuShell* Form::openList() const noexcept {
    GtkWidget* grab = gtk_grab_get_current();
    if (!window_ || !grab || !GTK_IS_MENU(grab)) return nullptr;
    GtkWidget* owner = gtk_menu_get_attach_widget(GTK_MENU(grab));
    return owner && gtk_widget_get_toplevel(owner) == window_ ? GTK_MENU_SHELL(grab) : nullptr;
}

// GTK drops a delete event for a window while another window of its group
// holds the input, so the request would be lost under the open list (whose
// grab stays). Closing the list here lets the delete event that GDK makes of
// this message reach the window, which then closes as Close does. A modal
// box's grab is no list: the request stays ignored while the box is open.
GdkFilterReturn Form::closeRequest(GdkXEvent* xevent, GdkEvent*, gpointer form) noexcept {
    const XEvent& message = *static_cast<XEvent*>(xevent);
    if (message.type != ClientMessage || message.xclient.format != 32) return GDK_FILTER_CONTINUE;
    GdkDisplay* display = gdk_x11_lookup_xdisplay(message.xclient.display);
    if (!display || message.xclient.message_type != gdk_x11_get_xatom_by_name_for_display(display, "WM_PROTOCOLS") ||
        static_cast<Atom>(message.xclient.data.l[0]) != gdk_x11_get_xatom_by_name_for_display(display, "WM_DELETE_WINDOW"))
        return GDK_FILTER_CONTINUE;
    if (GtkMenuShell* list = static_cast<Form*>(form)->openList()) gtk_menu_shell_deactivate(list);
    return GDK_FILTER_CONTINUE;
}

// A list left open when its window goes would keep its grab and its popup
// past the window (GTK criticals at the next events, then a crash): closed first.
void Form::close() {
    if (!window_) return;
    if (GtkMenuShell* list = openList()) gtk_menu_shell_deactivate(list);
    gtk_widget_destroy(window_);
}

} // namespace widgets
