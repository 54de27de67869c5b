// The main window's content without the program around it: the same controls,
// texts and fonts, read from the same layout table and filled as the window is
// at start, with the layout's tooltips and the results' (ui/results.h) and the
// same first focus, in a window of the same kind (a normal window of fixed
// size, with the program's Motif hints, widgets/fixedmainwindow.h), but made
// with plain GTK2 calls, with no icon, no handlers and no component layer.
// Next to the minimal reference it shows what the content itself costs at
// start-up; next to the program, what the program adds.
#include <gtk/gtk.h>

#include <map>
#include <string>

#include "calc/presets.h"
#include "calc/resulttexts.h"
#include "calc/scalestate.h"
#include "ui/results.h"
#include "ui/umain.h"

namespace {

GtkWidget* makeControl(const widgets::ControlLayout& row, const calc::ResultTexts& results) {
    using widgets::ControlKind;
    const std::string* result = resultTextOf(row.name, results);
    switch (row.kind) {
    case ControlKind::Button:
        return gtk_button_new_with_label(row.text);
    case ControlKind::Label: {
        GtkWidget* label = gtk_label_new(result ? result->c_str() : row.text);
        gtk_misc_set_alignment(GTK_MISC(label), 0, 0.5);
        return label;
    }
    case ControlKind::LabeledEdit: {
        GtkWidget* entry = gtk_entry_new();
        gtk_entry_set_text(GTK_ENTRY(entry), result ? result->c_str() : row.text);
        return entry;
    }
    case ControlKind::ComboBox: {
        GtkWidget* box = gtk_combo_box_text_new_with_entry();
        for (const calc::TCamRec& camera : calc::cameras)
            gtk_combo_box_text_append_text(GTK_COMBO_BOX_TEXT(box), camera.name);
        gtk_combo_box_set_active(GTK_COMBO_BOX(box), 0);
        return box;
    }
    case ControlKind::RadioGroup: {
        GtkWidget* frame = gtk_frame_new(row.text);
        GtkWidget* column = gtk_vbox_new(TRUE, 0);
        gtk_container_add(GTK_CONTAINER(frame), column);
        GSList* group = nullptr;
        for (const char* item : row.items) {
            GtkWidget* button = gtk_radio_button_new_with_label(group, item);
            group = gtk_radio_button_get_group(GTK_RADIO_BUTTON(button));
            gtk_box_pack_start(GTK_BOX(column), button, TRUE, TRUE, 0);
        }
        return frame;
    }
    }
    return nullptr;
}

} // namespace

int main(int argc, char** argv) {
    gtk_init(&argc, &argv);
    const widgets::FormLayout& layout = kTF_CORVANTILE;
    gtk_settings_set_string_property(gtk_settings_get_default(), "gtk-font-name", layout.font, "content");
    calc::ScaleState state;
    state.setStartValues();
    state.calculate();
    const calc::ResultTexts results = calc::resultTexts(state);

    GtkWidget* window = gtk_window_new(GTK_WINDOW_TOPLEVEL);
    gtk_window_set_title(GTK_WINDOW(window), layout.caption);
    gtk_window_set_resizable(GTK_WINDOW(window), FALSE);
    gtk_window_move(GTK_WINDOW(window), layout.left, layout.top);
    g_signal_connect(window, "destroy", G_CALLBACK(gtk_main_quit), nullptr);
    GtkWidget* client = gtk_fixed_new();
    gtk_widget_set_size_request(client, layout.clientWidth, layout.clientHeight);
    gtk_container_add(GTK_CONTAINER(window), client);

    std::map<std::string, GtkWidget*> controls;
    for (const widgets::ControlLayout& row : layout.controls) {
        GtkWidget* control = controls[row.name] = makeControl(row, results);
        gtk_fixed_put(GTK_FIXED(client), control, row.left, row.top);
        if (row.kind != widgets::ControlKind::Label) gtk_widget_set_size_request(control, row.width, row.height);
        gtk_widget_set_sensitive(control, row.enabled);
        if (row.tooltip) gtk_widget_set_tooltip_text(control, row.tooltip);
        if (!row.visible) gtk_widget_set_no_show_all(control, TRUE);
        if (row.font) {
            PangoFontDescription* font = pango_font_description_from_string(row.font);
            gtk_widget_modify_font(control, font);
            pango_font_description_free(font);
        }
        if (row.labelText) {
            GtkWidget* caption = gtk_label_new(row.labelText);
            GtkRequisition size;
            gtk_widget_size_request(caption, &size);
            const int left =
                row.labelSide == widgets::LabelSide::Left ? row.left - widgets::kCaptionGap - size.width
                                                           : row.left + row.width + widgets::kCaptionGap;
            gtk_fixed_put(GTK_FIXED(client), caption, left, row.top + (row.height - size.height) / 2);
        }
    }

    for (const ResultControl& row : kResultControls)
        gtk_widget_set_tooltip_text(controls[row.control], (results.*row.tooltip).c_str());
    if (layout.firstFocus) gtk_window_set_focus(GTK_WINDOW(window), controls[layout.firstFocus]);

    // GDK's setters, where the program writes the hints itself in one request.
    gtk_widget_realize(window);
    gdk_window_set_decorations(window->window, GdkWMDecoration(GDK_DECOR_BORDER | GDK_DECOR_TITLE | GDK_DECOR_MENU));
    gdk_window_set_functions(window->window, GdkWMFunction(GDK_FUNC_MOVE | GDK_FUNC_CLOSE));
    gtk_widget_show_all(window);
    gtk_main();
    return 0;
}
