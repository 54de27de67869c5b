#include "widgets/controls.h"

#include <stdexcept>

#include "widgets/application.h"
#include "widgets/entryaccessible.h"
#include "widgets/form.h"

namespace widgets {

// ---- Control ----

Control::Control(Form& owner, const char* name, GtkWidget* widget) : owner_(owner), name_(name), widget_(widget) {
    owner_.add(*this);
}

Control::~Control() {
    *self_ = nullptr;
}

void Control::applyLayout(const ControlLayout& row) {
    const GdkRectangle bounds = owner_.scale().rect(row.left, row.top, row.width, row.height);
    gtk_fixed_move(owner_.client(), widget_, bounds.x, bounds.y);
    gtk_widget_set_size_request(widget_, bounds.width, bounds.height);
    gtk_widget_set_sensitive(widget_, row.enabled);
    if (!row.visible) gtk_widget_set_no_show_all(widget_, TRUE);
    if (!takesFocus(row)) gtk_widget_set_can_focus(widget_, FALSE);
    if (row.font) {
        PangoFontDescription* font = pango_font_description_from_string(row.font);
        owner_.scale().font(font);
        gtk_widget_modify_font(widget_, font);
        pango_font_description_free(font);
    }
    if (row.tooltip) setTooltip(row.tooltip);
}

AtkObject* Control::accessible() const {
    // The modules register a factory per widget type; asking for the accessible
    // object of an unregistered type would only build ATK's no-op object.
    if (atk_registry_get_factory_type(atk_get_default_registry(), G_OBJECT_TYPE(widget_)) == G_TYPE_INVALID)
        return nullptr;
    return gtk_widget_get_accessible(widget_);
}

void Control::setAccessibleName(const std::string& name) {
    if (AtkObject* object = accessible()) atk_object_set_name(object, name.c_str());
}

void Control::setTooltip(const std::string& text) {
    // GTK's accessibility module gives a control without a description of its
    // own a copy of its tooltip, and leaks that copy each time it is asked (the
    // tooltip's change notification asks once). Given first, the description
    // is read as it stands.
    if (AtkObject* object = accessible()) atk_object_set_description(object, text.c_str());
    gtk_widget_set_tooltip_text(widget_, text.empty() ? nullptr : text.c_str());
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

// ---- Button ----

Button::Button(Form& owner, const char* name) : Control(owner, name, gtk_button_new_with_label("")) {
    on(widget(), "clicked", [this] { userEvent(); });
}

void Button::applyLayout(const ControlLayout& row) {
    Control::applyLayout(row);
    gtk_button_set_label(GTK_BUTTON(widget()), row.text);
    for (const char* keys : row.shortcuts) {
        guint key = 0;
        GdkModifierType modifiers{};
        gtk_accelerator_parse(keys, &key, &modifiers);
        if (!key) throw std::logic_error(std::string("layout names no key: ") + keys);
        gtk_widget_add_accelerator(widget(), "clicked", owner_.shortcuts(), key, modifiers, GTK_ACCEL_VISIBLE);
    }
    if (row.defaultButton) {
        gtk_widget_set_can_default(widget(), TRUE);
        gtk_widget_grab_default(widget());
    }
}

std::string Button::caption() const {
    return gtk_button_get_label(GTK_BUTTON(widget()));
}

// ---- Label ----

Label::Label(Form& owner, const char* name) : Control(owner, name, gtk_label_new("")) {
    gtk_misc_set_alignment(GTK_MISC(widget()), 0, 0.5);
}

void Label::applyLayout(const ControlLayout& row) {
    Control::applyLayout(row);
    gtk_widget_set_size_request(widget(), -1, -1);  // sizes itself to its text
    gtk_label_set_text(GTK_LABEL(widget()), row.text);
}

std::string Label::caption() const {
    return gtk_label_get_text(GTK_LABEL(widget()));
}

void Label::setCaption(const std::string& text) {
    gtk_label_set_text(GTK_LABEL(widget()), text.c_str());
}

void Label::captionOf(Control& target) {
    gtk_label_set_mnemonic_widget(GTK_LABEL(widget()), target.widget());
}

// ---- LabeledEdit ----

LabeledEdit::LabeledEdit(Form& owner, const char* name)
    : Control(owner, name, gtk_entry_new()), label_(gtk_label_new("")) {
    gtk_fixed_put(owner.client(), label_, 0, 0);
    gtk_label_set_mnemonic_widget(GTK_LABEL(label_), widget());  // the edit's accessible name
    // GTK's "changed" comes once for a replaced selection; the insert and delete
    // notifications come once each, after the text has changed.
    on(widget(), "insert-text", [this] { textMayHaveChanged(); }, Connect::After);
    on(widget(), "delete-text", [this] { textMayHaveChanged(); }, Connect::After);
    gtk_entry_set_activates_default(GTK_ENTRY(widget()), TRUE);
    installEntryAccessible();
}

void LabeledEdit::applyLayout(const ControlLayout& row) {
    Control::applyLayout(row);
    {
        Quiet quiet(*this);
        gtk_entry_set_text(GTK_ENTRY(widget()), row.text);
    }
    last_ = accepted_ = row.text;
    tooltip_ = row.tooltip ? row.tooltip : "";
    gtk_label_set_text(GTK_LABEL(label_), row.labelText ? row.labelText : "");
    gtk_misc_set_alignment(GTK_MISC(label_), 0, 0.5);

    const Scale& scale = owner_.scale();
    const GdkRectangle edit = scale.rect(row.left, row.top, row.width, row.height);
    const int gap = scale(3);
    GtkRequisition size;
    gtk_widget_size_request(label_, &size);
    int left = row.labelSide == LabelSide::Left ? edit.x - gap - size.width : edit.x + edit.width + gap;
    gtk_fixed_move(owner_.client(), label_, left, edit.y + (edit.height - size.height) / 2);
}

std::string LabeledEdit::text() const {
    return gtk_entry_get_text(GTK_ENTRY(widget()));
}

void LabeledEdit::setText(const std::string& text) {
    if (text == this->text()) return;
    {
        Quiet quiet(*this);
        gtk_entry_set_text(GTK_ENTRY(widget()), text.c_str());
    }
    last_ = text;
    if (onEvent) onEvent(this);
}

void LabeledEdit::textMayHaveChanged() {
    if (quiet()) return;
    std::string now = text();
    if (now == last_) return;  // an insertion or deletion of nothing
    last_ = now;
    userEvent();
}

namespace {

// A red that reads well on the edit's base colour: dark on a light base,
// light on a dark one (both at least 4.5:1 against white or black).
GdkColor warningColour(const GdkColor& base) {
    const double luminance = (0.2126 * base.red + 0.7152 * base.green + 0.0722 * base.blue) / 65535.0;
    return luminance > 0.5 ? GdkColor{0, 0xC000, 0x0000, 0x0000} : GdkColor{0, 0xFFFF, 0x6666, 0x6666};
}

} // namespace

void LabeledEdit::accept() {
    accepted_ = text();
    if (!marked_) return;
    marked_ = false;
    gtk_widget_modify_text(widget(), GTK_STATE_NORMAL, nullptr);
    setTooltip(tooltip_);
    setEntryInvalid(widget(), false);
}

void LabeledEdit::mark(const std::string& note) {
    setTooltip(tooltip_.empty() ? note : tooltip_ + "\n" + note);
    if (marked_) return;
    marked_ = true;
    GdkColor red = warningColour(gtk_widget_get_style(widget())->base[GTK_STATE_NORMAL]);
    gtk_widget_modify_text(widget(), GTK_STATE_NORMAL, &red);
    setEntryInvalid(widget(), true);
}

// ---- ComboBox ----

namespace {
// The list is a menu whatever the theme says: its entries are what
// ComboBox::listShown() listens to. Parsed once, before the box has a style.
void keepListAMenu() {
    static bool parsed = false;
    if (parsed) return;
    parsed = true;
    gtk_rc_parse_string("style \"widgets-combo-menu\" { GtkComboBox::appears-as-list = 0 }\n"
                        "class \"GtkComboBox\" style : highest \"widgets-combo-menu\"\n");
}
} // namespace

ComboBox::ComboBox(Form& owner, const char* name) : Control(owner, name, gtk_combo_box_text_new_with_entry()) {
    keepListAMenu();
    gtk_entry_set_activates_default(GTK_ENTRY(entry()), TRUE);
    on(widget(), "changed", [this] {
        changedSinceListShown_ = true;
        userEvent();
    });
    on(widget(), "notify::popup-shown", [this] {
        gboolean shown = FALSE;
        g_object_get(widget(), "popup-shown", &shown, nullptr);
        if (shown) listShown();
    });
}

// GTK reports no change when the entry picked from the list is the one already
// chosen, yet picking it is the user's choice and loads it again. Each entry's
// activation is heard after the box's own, which sends "changed" when the
// choice did change; only when it did not is the event raised here.
void ComboBox::listShown() {
    changedSinceListShown_ = false;
    GList* menus = gtk_menu_get_for_attach_widget(widget());
    if (!menus) return;
    static const GQuark heard = g_quark_from_static_string("widgets-entry-heard");
    GList* entries = gtk_container_get_children(GTK_CONTAINER(menus->data));
    for (GList* e = entries; e; e = e->next) {
        if (g_object_get_qdata(G_OBJECT(e->data), heard)) continue;
        g_object_set_qdata(G_OBJECT(e->data), heard, e->data);
        on(e->data, "activate", [this] {
            if (!changedSinceListShown_) userEvent();
        });
    }
    g_list_free(entries);
}

void ComboBox::applyLayout(const ControlLayout& row) {
    Control::applyLayout(row);
    // One tab stop, the text field: the arrow button opens the list by mouse,
    // Alt+Down opens it from the keyboard.
    gtk_container_forall(GTK_CONTAINER(widget()), +[](GtkWidget* child, gpointer) {
        if (GTK_IS_TOGGLE_BUTTON(child)) gtk_widget_set_can_focus(child, FALSE);
    }, nullptr);
    Quiet quiet(*this);
    gtk_entry_set_text(GTK_ENTRY(entry()), row.text);
}

void ComboBox::clear() {
    Quiet quiet(*this);
    gtk_list_store_clear(GTK_LIST_STORE(gtk_combo_box_get_model(GTK_COMBO_BOX(widget()))));
}

void ComboBox::append(const std::string& item) {
    Quiet quiet(*this);
    gtk_combo_box_text_append_text(GTK_COMBO_BOX_TEXT(widget()), item.c_str());
}

int ComboBox::itemIndex() const {
    return gtk_combo_box_get_active(GTK_COMBO_BOX(widget()));
}

void ComboBox::setItemIndex(int index) {
    Quiet quiet(*this);
    gtk_combo_box_set_active(GTK_COMBO_BOX(widget()), index);
}

std::string ComboBox::text() const {
    return gtk_entry_get_text(GTK_ENTRY(entry()));
}

GtkWidget* ComboBox::entry() const {
    return gtk_bin_get_child(GTK_BIN(widget()));
}

int ComboBox::count() const {
    return gtk_tree_model_iter_n_children(gtk_combo_box_get_model(GTK_COMBO_BOX(widget())), nullptr);
}

// ---- RadioGroup ----

RadioGroup::RadioGroup(Form& owner, const char* name)
    : Control(owner, name, gtk_frame_new("")), column_(gtk_vbox_new(TRUE, 0)) {
    gtk_container_set_border_width(GTK_CONTAINER(column_), 6);
    gtk_container_add(GTK_CONTAINER(widget()), column_);
}

void RadioGroup::applyLayout(const ControlLayout& row) {
    Control::applyLayout(row);
    gtk_frame_set_label(GTK_FRAME(widget()), row.text);
    for (const char* item : row.items) {
        GtkWidget* button = gtk_radio_button_new_with_label(group_, item);
        group_ = gtk_radio_button_get_group(GTK_RADIO_BUTTON(button));
        gtk_box_pack_start(GTK_BOX(column_), button, TRUE, TRUE, 0);
        if (!takesFocus(row)) gtk_widget_set_can_focus(button, FALSE);
        // "toggled" comes for the item left and the item chosen; only the latter is a change.
        on(button, "toggled", [this, button] {
            if (gtk_toggle_button_get_active(GTK_TOGGLE_BUTTON(button))) userEvent();
        });
        buttons_.push_back(button);
    }
}

int RadioGroup::itemIndex() const {
    for (std::size_t i = 0; i < buttons_.size(); ++i)
        if (gtk_toggle_button_get_active(GTK_TOGGLE_BUTTON(buttons_[i]))) return static_cast<int>(i);
    return -1;
}

void RadioGroup::setItemIndex(int index) {
    if (index < 0 || index >= static_cast<int>(buttons_.size())) return;
    Quiet quiet(*this);
    gtk_toggle_button_set_active(GTK_TOGGLE_BUTTON(buttons_[index]), TRUE);
}

} // namespace widgets
