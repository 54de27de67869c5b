#include "widgets/form.h"

#include <memory>
#include <stdexcept>

#include "display/placement.h"
#include "widgets/application.h"
#include "widgets/formkeys.h"
#include "widgets/programscale.h"
#include "widgets/signal.h"
#include "widgets/fixedmainwindow.h"

namespace widgets {

Form::Form()
    : window_(gtk_window_new(GTK_WINDOW_TOPLEVEL)),
      client_(gtk_fixed_new()),
      shortcuts_(gtk_accel_group_new()),
      // The key workarounds take the form as the host its controls see.
      listKeys_(gtk_key_snooper_install(&keyInList, static_cast<ControlHost*>(this))) {
    gtk_container_add(GTK_CONTAINER(window_), client_);
    gtk_window_add_accel_group(window(), shortcuts_);
    connect<void()>(window_, "destroy", [this] { destroyed(); });
    connect<void()>(window_, "realize", [this] {
        gdk_window_add_filter(window_->window, &closeRequest, static_cast<ControlHost*>(this));
    });
    Application::instance().icon().applyTo(window_);
    Application::instance().formCreated(*this, window());
}

Form::~Form() {
    close();
    gtk_key_snooper_remove(listKeys_);
    g_object_unref(shortcuts_);
}

void Form::destroyed() {
    window_ = nullptr;
    if (dpiWatch_) g_signal_handler_disconnect(settings_, dpiWatch_);
    dpiWatch_ = 0;
    if (Application::instance().mainForm() == this) programscale::follow(display::TextScale());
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
    gtk_widget_set_name(window_, layout.name);
    gtk_window_set_resizable(window(), FALSE);
    if (layout.fixedMainWindow) setFixedMainWindowHints(window());
    // The frame follows the hints, and the window's size and place follow the frame.
    frame_.ask(window());
    // Every pixel of the layout, the window's own size and place included,
    // grows with the desktop's text scale, read once for the start: on the
    // monitor at the window's place at that scale, from that place. Laid out
    // before its controls take their rows, the window has its scale and font
    // when each control places itself (placing them twice, and restyling
    // them once they have a style, cost a sixtieth of the start).
    GdkScreen* screen = gtk_widget_get_screen(window_);
    const display::TextScale desktop = display::TextScale::ofDesktop(screen);
    layOut(desktop, display::monitorAt(screen, desktop(layout.left), desktop(layout.top)), Start::Yes);
    for (const ControlLayout& row : layout.controls) {
        Control* control = findControl(row.name);
        if (!control || control->kind() != row.kind)
            throw std::logic_error(std::string("layout names no control of its kind: ") + row.name);
        control->applyLayout(row);
    }
    if (controls_.size() != layout.controls.size()) throw std::logic_error("layout leaves a control out");
    // The focus chain in tab order, and Tab from a control left out of it.
    setTabChain(*this, layout);
    if (layout.firstFocus) {
        Control* first = findControl(layout.firstFocus);
        if (!first) throw std::logic_error(std::string("layout's first focus is no control: ") + layout.firstFocus);
        gtk_window_set_focus(window(), first->widget());
    }

    // GTK reports each DPI the desktop's settings daemon announces, once it
    // has taken it for its fonts.
    settings_ = gtk_widget_get_settings(window_);
    dpiWatch_ = connect<void()>(settings_, "notify::gtk-xft-dpi", [this] { followDesktopScale(); });
}

// The one layout step, at the start and at each change of the desktop's
// scale or of the frame: the scale held to what lets the window with its frame
// lie on its monitor's area; at a new scale the font, the client size and
// every control's rectangle; the window at its place (the layout's, at the
// start; where it stands, at a change), moved just enough for the frame to lie
// on the area where it would leave it.
void Form::layOut(const display::TextScale& desktop, int monitor, Start start) {
    const GdkRectangle area = display::usableArea(gtk_widget_get_screen(window_), monitor);
    const display::FrameExtents frame = frame_.extents(desktop);
    const display::TextScale scale = desktop.fittedTo(layout_->clientWidth, layout_->clientHeight, frame, area);
    const bool regrow = !scale.sameLayoutAs(scale_);
    scale_ = scale;
    const GdkRectangle size{0, 0, scale_(layout_->clientWidth), scale_(layout_->clientHeight)};
    if (regrow || start == Start::Yes) {
        // An open list stands at the old scale's place and size: closed, as a
        // click elsewhere closes it.
        if (regrow)
            if (GtkMenuShell* list = openListOf(*this)) gtk_menu_shell_deactivate(list);
        // The font first: a caption is placed by its text's size. At the
        // start the controls have no rows yet and place themselves as they
        // take them, in this font; the style of the window's name may still
        // hold another scale's (a window made before in the same process).
        applyFont();
        for (const auto& [name, control] : controls_) control->place();
        gtk_widget_set_size_request(client_, size.width, size.height);
    }
    // A window's place is its frame's top-left corner (GDK's north-west gravity),
    // or its client area's where the frame is drawn from outside.
    const GdkPoint at = start == Start::Yes ? GdkPoint{scale_(layout_->left), scale_(layout_->top)}
                                            : frame_.frameCorner(window(), frame);
    const GdkPoint place =
        display::placeWithin(area, {at.x, at.y, size.width + frame.width(), size.height + frame.height()});
    if (start == Start::Yes || place.x != at.x || place.y != at.y) frame_.moveFrameTo(window(), place, frame);
}

void Form::applyFont() {
    if (!layout_->font) return;
    // A style bound to the window's name reaches every widget inside it, the
    // labels within buttons and the combo box's entry included. Its font
    // follows the scale where the desktop's DPI was held back. Parsed again at
    // another scale, the style of that name takes the new font.
    const std::string style = std::string("style \"") + layout_->name + "-font\" { font_name = \"" +
                              scale_.fontName(layout_->font) + "\" }\nwidget \"" + layout_->name + "*\" style \"" +
                              layout_->name + "-font\"\n";
    gtk_rc_parse_string(style.c_str());
    gtk_rc_reset_styles(gtk_settings_get_default());
    if (Application::instance().mainForm() == this) programscale::follow(scale_);
}

// As a start at the new DPI would lay the window out, on the monitor it is on
// now, from its place now. Values, marks and focus are the controls' and stay.
void Form::followDesktopScale() {
    if (closing()) return;
    GdkScreen* screen = gtk_widget_get_screen(window_);
    int x = 0, y = 0;
    gtk_window_get_position(window(), &x, &y);
    layOut(display::TextScale::ofDesktop(screen),
           window_->window ? gdk_screen_get_monitor_at_window(screen, window_->window) : display::monitorAt(screen, x, y),
           Start::No);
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

// A list left open when its window goes would keep its grab and its popup
// past the window (GTK criticals at the next events, then a crash): closed first.
void Form::close() {
    if (!window_) return;
    if (GtkMenuShell* list = openListOf(*this)) gtk_menu_shell_deactivate(list);
    gtk_widget_destroy(window_);
}

} // namespace widgets
