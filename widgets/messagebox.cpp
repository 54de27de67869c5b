#include "widgets/messagebox.h"

#include <algorithm>
#include <functional>

#include "display/placement.h"
#include "display/textscale.h"
#include "widgets/application.h"
#include "widgets/signal.h"
#include "widgets/windowframe.h"

namespace widgets {

namespace {

// The box's text, a label.
GtkWidget* messageLabelOf(GtkWidget* box) {
    GtkWidget* label = nullptr;
    GList* parts = gtk_container_get_children(GTK_CONTAINER(gtk_message_dialog_get_message_area(GTK_MESSAGE_DIALOG(box))));
    if (parts && GTK_IS_LABEL(parts->data)) label = GTK_WIDGET(parts->data);
    g_list_free(parts);
    return label;
}

// The usable part of the monitor the box's parent is on.
GdkRectangle areaFor(GtkWidget* box, GtkWindow* parent) {
    GdkScreen* screen = gtk_widget_get_screen(box);
    const int monitor = parent && GTK_WIDGET(parent)->window
                            ? gdk_screen_get_monitor_at_window(screen, GTK_WIDGET(parent)->window)
                            : 0;
    return display::usableArea(screen, monitor);
}

// The frame the window manager draws around the box: told, or taken at the
// desktop's DPI.
display::FrameExtents frameOf(GtkWidget* box, const WindowFrame& frame) {
    return frame.extents(display::TextScale::ofDesktop(gtk_widget_get_screen(box)));
}

// The text wraps, breaking inside a word too long for a line (a refused row of
// pasted digits has no spaces), and the box with its frame is never wider than
// the usable part of its monitor, so that OK and Cancel stay within reach. GTK
// centres the box on its parent and keeps it on that monitor once it fits.
void fitOnMonitor(GtkWidget* box, GtkWidget* label, const WindowFrame& frame, const GdkRectangle& area) {
    GtkRequisition whole, text;
    gtk_widget_size_request(box, &whole);
    gtk_widget_size_request(label, &text);
    const int excess = whole.width + frameOf(box, frame).width() - area.width;
    if (excess > 0) gtk_widget_set_size_request(label, std::max(1, text.width - excess), -1);
}

// GTK places the box once, as it maps. The desktop's text scale may change
// while it waits for its answer, and the box grows or shrinks where it
// stands, its top-left corner kept, and the window manager may draw another
// frame around it: fitted again and moved back just enough, it stays wholly
// on its monitor with its frame and both buttons.
std::function<void()> keepOnMonitor(GtkWidget* box, GtkWidget* label, GtkWindow* parent, const WindowFrame& frame) {
    auto keep = [box, label, parent, &frame] {
        if (!gtk_widget_get_mapped(box)) return;
        const GdkRectangle area = areaFor(box, parent);
        fitOnMonitor(box, label, frame, area);
        const display::FrameExtents extents = frameOf(box, frame);
        const GdkPoint at = frame.frameCorner(GTK_WINDOW(box), extents);
        const GdkPoint place = display::placeWithin(
            area, {at.x, at.y, box->allocation.width + extents.width(), box->allocation.height + extents.height()});
        if (place.x != at.x || place.y != at.y) frame.moveFrameTo(GTK_WINDOW(box), place, extents);
    };
    connect<void(GtkWidget*, GtkAllocation*)>(box, "size-allocate", [keep](GtkWidget*, GtkAllocation*) { keep(); },
                                              Connect::After);
    return keep;
}

// GTK's stock OK and Cancel follow the locale ("Abbrechen" under German), while
// the box's text, the program's own, names "OK" and "Cancel" in every locale:
// the buttons carry the program's texts, with the stock buttons' images.
void addButton(GtkWidget* box, const char* text, const char* stockImage, gint response) {
    GtkWidget* button = gtk_button_new_with_mnemonic(text);
    gtk_button_set_image(GTK_BUTTON(button), gtk_image_new_from_stock(stockImage, GTK_ICON_SIZE_BUTTON));
    gtk_widget_set_can_default(button, TRUE);
    gtk_widget_show(button);
    gtk_dialog_add_action_widget(GTK_DIALOG(box), button, response);
}

} // namespace

BoxAnswer errorMessageBox(GtkWindow* parent, const std::string& title, const std::string& text) {
    GtkWidget* box = gtk_message_dialog_new(parent, GTK_DIALOG_MODAL, GTK_MESSAGE_ERROR, GTK_BUTTONS_NONE, "%s",
                                            text.c_str());
    // Placed as GTK places its stock pair, on desktops set to either order.
    addButton(box, "_Cancel", GTK_STOCK_CANCEL, GTK_RESPONSE_CANCEL);
    addButton(box, "_OK", GTK_STOCK_OK, GTK_RESPONSE_OK);
    gtk_dialog_set_alternative_button_order(GTK_DIALOG(box), GTK_RESPONSE_OK, GTK_RESPONSE_CANCEL, -1);
    gtk_window_set_title(GTK_WINDOW(box), title.c_str());
    Application::instance().icon().applyTo(box);
    // Fitted again as the frame changes; the box goes before the frame's watch.
    std::function<void()> keep;
    WindowFrame frame([&keep] {
        if (keep) keep();
    });
    frame.ask(GTK_WINDOW(box));
    if (GtkWidget* label = messageLabelOf(box)) {
        gtk_label_set_line_wrap_mode(GTK_LABEL(label), PANGO_WRAP_WORD_CHAR);
        fitOnMonitor(box, label, frame, areaFor(box, parent));
        keep = keepOnMonitor(box, label, parent, frame);
    }
    gtk_dialog_set_default_response(GTK_DIALOG(box), GTK_RESPONSE_OK);
    gtk_widget_grab_focus(gtk_dialog_get_widget_for_response(GTK_DIALOG(box), GTK_RESPONSE_OK));
    gint response = gtk_dialog_run(GTK_DIALOG(box));
    gtk_widget_destroy(box);
    return response == GTK_RESPONSE_CANCEL ? BoxAnswer::Cancel : BoxAnswer::Ok;
}

} // namespace widgets
