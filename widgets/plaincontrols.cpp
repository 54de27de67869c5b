/*
 * Wraps three GTK widgets as controls that are built with empty texts and filled from a layout
 * row. applyLayout() hands the row to the base class first, then puts in the text, shortcuts or
 * items. User actions go out through userEvent(), while captions and the selected item are read
 * back from GTK on each call.
 */
#include "widgets/plaincontrols.h"

#include <stdexcept>

namespace widgets {

// ---- Button ----

Button::Button(ControlHost& owner, const char* name) : Control(owner, name, gtk_button_new_with_label("")) {
    on(widget(), "clicked", [this] { userEvent(); });
}

void Button::applyLayout(const ControlLayout& row) {
    Control::applyLayout(row);
    gtk_button_set_label(GTK_BUTTON(widget()), row.text);
    for (const char* keys : row.shortcuts) {
        guint key = 0;
        GdkModifierType modifiers{};
        gtk_accelerator_parse(keys, &key, &modifiers);
        // gtk_accelerator_parse() reports text it cannot read only by a key of 0, so a misspelt
        // shortcut ends here.
        if (!key) throw std::logic_error(std::string("layout names no key: ") + keys);
        gtk_widget_add_accelerator(widget(), "clicked", owner_.shortcuts(), key, modifiers, GTK_ACCEL_VISIBLE);
    }
    if (row.defaultButton) {
        // GTK gives the default only to a widget with this flag that already sits in a window, so
        // both must hold before the grab.
        gtk_widget_set_can_default(widget(), TRUE);
        gtk_widget_grab_default(widget());
    }
}

std::string Button::caption() const {
    return gtk_button_get_label(GTK_BUTTON(widget()));
}

// ---- Label ----

Label::Label(ControlHost& owner, const char* name) : Control(owner, name, gtk_label_new("")) {
    gtk_misc_set_alignment(GTK_MISC(widget()), 0, 0.5);
}

void Label::applyLayout(const ControlLayout& row) {
    Control::applyLayout(row);
    gtk_label_set_text(GTK_LABEL(widget()), row.text);
}

void Label::place() {
    Control::place();
    // Comes after the base call, so that no size requested there stays.
    gtk_widget_set_size_request(widget(), -1, -1);  // sizes itself to its text
}

std::string Label::caption() const {
    return gtk_label_get_text(GTK_LABEL(widget()));
}

void Label::setCaption(const std::string& text) {
    gtk_label_set_text(GTK_LABEL(widget()), text.c_str());
}

void Label::captionOf(Control& target) {
    target.captionedBy(widget());
}

// ---- RadioGroup ----

RadioGroup::RadioGroup(ControlHost& owner, const char* name)
    : Control(owner, name, gtk_frame_new("")), column_(gtk_vbox_new(TRUE, 0)) {
    gtk_container_set_border_width(GTK_CONTAINER(column_), 6);
    gtk_container_add(GTK_CONTAINER(widget()), column_);
}

void RadioGroup::applyLayout(const ControlLayout& row) {
    Control::applyLayout(row);
    gtk_frame_set_label(GTK_FRAME(widget()), row.text);
    for (const char* item : row.items) {
        GtkWidget* button = gtk_radio_button_new_with_label(group_, item);
        // The list's head changes as buttons join, so it is read again for the next one. The
        // first, made from nullptr, starts out selected.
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
    // GTK emits "toggled" inside the call below, so this must live until the function returns.
    Quiet quiet(*this);
    gtk_toggle_button_set_active(GTK_TOGGLE_BUTTON(buttons_[index]), TRUE);
}

} // namespace widgets
