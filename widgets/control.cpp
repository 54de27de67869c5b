#include "widgets/control.h"

namespace widgets {

namespace {

// Whether a modal window other than the widget's own (the error box) holds
// the input now. GTK asks for tooltips on pointer motion whatever holds it,
// and again whenever a tooltip's text changes: the mark's note, written just
// before the box appears, would open the edit's tooltip over the box.
bool behindModalWindow(GtkWidget* widget) noexcept {
    GtkWidget* grab = gtk_grab_get_current();
    return grab && GTK_IS_WINDOW(grab) && gtk_window_get_modal(GTK_WINDOW(grab)) &&
           gtk_widget_get_toplevel(widget) != grab;
}

} // namespace

Control::Control(ControlHost& owner, const char* name, GtkWidget* widget) : owner_(owner), name_(name), widget_(widget) {
    owner_.add(*this);
    // No tooltip while a modal box stands over the window: the query stops
    // here, before GTK's own answer, and finds nothing to show. (One already
    // shown GTK hides itself as the box is built.)
    connect<gboolean(GtkWidget*, gint, gint, gboolean, GtkTooltip*)>(
        widget_, "query-tooltip", [](GtkWidget* w, gint, gint, gboolean, GtkTooltip*) -> gboolean {
            if (behindModalWindow(w)) g_signal_stop_emission_by_name(w, "query-tooltip");
            return FALSE;
        });
}

Control::~Control() {
    *self_ = nullptr;
    if (settling_) g_source_remove(settling_);
}

void Control::applyLayout(const ControlLayout& row) {
    row_ = &row;
    place();
    gtk_widget_set_sensitive(widget_, row.enabled);
    if (!row.visible) gtk_widget_set_no_show_all(widget_, TRUE);
    if (!takesFocus(row)) gtk_widget_set_can_focus(widget_, FALSE);
    // The first description is given at once: nobody listens yet. Without
    // one of its own, GTK's accessibility module would announce each change
    // of the tooltip itself, at once, and hand out a copy of the tooltip that
    // it leaks each time it is asked.
    if (AtkObject* object = accessible()) atk_object_set_description(object, row.tooltip ? row.tooltip : "");
    if (row.tooltip) gtk_widget_set_tooltip_text(widget_, row.tooltip);
}

void Control::place() {
    if (!row_) return;
    const GdkRectangle bounds = owner_.scale().rect(row_->left, row_->top, row_->width, row_->height);
    gtk_fixed_move(owner_.client(), widget_, bounds.x, bounds.y);
    gtk_widget_set_size_request(widget_, bounds.width, bounds.height);
    if (row_->font) {
        PangoFontDescription* font = pango_font_description_from_string(row_->font);
        owner_.scale().font(font);
        gtk_widget_modify_font(widget_, font);
        pango_font_description_free(font);
    }
}

AtkObject* Control::accessible() const {
    // The modules register a factory per widget type; asking for the accessible
    // object of an unregistered type would only build ATK's no-op object.
    if (atk_registry_get_factory_type(atk_get_default_registry(), G_OBJECT_TYPE(widget_)) == G_TYPE_INVALID)
        return nullptr;
    return gtk_widget_get_accessible(widget_);
}

void Control::captionedBy(GtkWidget* label) {
    gtk_label_set_mnemonic_widget(GTK_LABEL(label), widget_);
}

void Control::setTooltip(const std::string& text) {
    gtk_widget_set_tooltip_text(widget_, text.empty() ? nullptr : text.c_str());
    settleLater();
}

void Control::settleLater() {
    if (settling_ || !accessible()) return;
    // Before the redraw, after the events already queued.
    settling_ = g_idle_add_full(G_PRIORITY_HIGH_IDLE, &Control::settleNow, this, nullptr);
}

gboolean Control::settleNow(gpointer self) noexcept {
    Control* control = static_cast<Control*>(self);
    control->settling_ = 0;
    guarded([control] { control->settled(control->accessible()); });
    return FALSE;
}

void Control::settled(AtkObject* accessible) {
    describe(accessible, tooltip());
}

void Control::describe(AtkObject* accessible, const std::string& text) {
    const char* now = atk_object_get_description(accessible);
    if (!now || text != now) atk_object_set_description(accessible, text.c_str());
}

std::string Control::tooltip() const {
    gchar* text = gtk_widget_get_tooltip_text(widget_);
    std::string copy = text ? text : "";
    g_free(text);
    return copy;
}

void Control::userEvent() {
    if (quiet() || !onEvent || owner_.closing()) return;
    guarded([this] { onEvent(this); });
}

} // namespace widgets
