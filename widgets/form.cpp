#include "widgets/form.h"

#include <memory>
#include <stdexcept>

#include "widgets/application.h"
#include "widgets/formkeys.h"
#include "widgets/placement.h"
#include "widgets/signal.h"
#include "widgets/toolwindow.h"

namespace widgets {

Form::Form()
    : window_(gtk_window_new(GTK_WINDOW_TOPLEVEL)),
      client_(gtk_fixed_new()),
      shortcuts_(gtk_accel_group_new()),
      listKeys_(gtk_key_snooper_install(&keyInList, this)) {
    gtk_container_add(GTK_CONTAINER(window_), client_);
    gtk_window_add_accel_group(window(), shortcuts_);
    connect<void()>(window_, "destroy", [this] { destroyed(); });
    connect<void()>(window_, "realize", [this] { gdk_window_add_filter(window_->window, &closeRequest, this); });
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
    // The focus chain in tab order, and Tab from a control left out of it.
    setTabChain(*this, layout);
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
