#include "widgets/combobox.h"

namespace widgets {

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

ComboBox::ComboBox(ControlHost& owner, const char* name) : Control(owner, name, gtk_combo_box_text_new_with_entry()) {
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
    // Called from GTK's C code; makes only C calls.
    gtk_container_forall(GTK_CONTAINER(widget()), +[](GtkWidget* child, gpointer) noexcept {
        if (GTK_IS_TOGGLE_BUTTON(child)) gtk_widget_set_can_focus(child, FALSE);
    }, nullptr);
    if (accessible()) atk_object_set_description(gtk_widget_get_accessible(entry()), row.tooltip ? row.tooltip : "");
    Quiet quiet(*this);
    gtk_entry_set_text(GTK_ENTRY(entry()), row.text);
}

void ComboBox::captionedBy(GtkWidget* label) {
    Control::captionedBy(label);
    if (!accessible()) return;
    AtkObject* field = gtk_widget_get_accessible(entry());
    AtkObject* caption = gtk_widget_get_accessible(label);
    atk_object_add_relationship(field, ATK_RELATION_LABELLED_BY, caption);
    atk_object_add_relationship(caption, ATK_RELATION_LABEL_FOR, field);
}

void ComboBox::settled(AtkObject* accessible) {
    Control::settled(accessible);
    describe(gtk_widget_get_accessible(entry()), tooltip());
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

} // namespace widgets
