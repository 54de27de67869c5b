// The error-box answerer of ui_boxanswerer.h: reads and clicks the box from
// inside GTK's loop, through the XTest pieces that do not wait.
#include "tests/support/ui_boxanswerer.h"

#include <gtest/gtest.h>
// Xlib after GoogleTest: its macro None would replace a name GoogleTest uses.
#include <X11/Xlib.h>

#include <map>
#include <string>

#include "tests/support/ui_input.h"
#include "tests/support/ui_xtest.h"
#include "tests/support/ui_properties.h"
#include "tests/support/ui_wait.h"

namespace uitest {

bool buttonsOnScreen(GtkWidget* box) {
    GdkScreen* screen = gtk_widget_get_screen(box);
    for (int response : {GTK_RESPONSE_OK, GTK_RESPONSE_CANCEL}) {
        GtkWidget* button = gtk_dialog_get_widget_for_response(GTK_DIALOG(box), response);
        if (!button || !gtk_widget_get_mapped(button) || button->allocation.width <= 1) return false;
        int x = 0, y = 0;
        gdk_window_get_origin(button->window, &x, &y);
        x += button->allocation.x;
        y += button->allocation.y;
        if (x < 0 || y < 0 || x + button->allocation.width > gdk_screen_get_width(screen) ||
            y + button->allocation.height > gdk_screen_get_height(screen))
            return false;
    }
    return true;
}

namespace {

// The lines of a message box's text as its label lays them out.
std::vector<std::string> messageLines(GtkWidget* box) {
    std::vector<std::string> lines;
    GList* parts = gtk_container_get_children(GTK_CONTAINER(gtk_message_dialog_get_message_area(GTK_MESSAGE_DIALOG(box))));
    for (GList* p = parts; p && lines.empty(); p = p->next) {
        if (!GTK_IS_LABEL(p->data) || !gtk_widget_get_visible(GTK_WIDGET(p->data))) continue;
        PangoLayout* layout = gtk_label_get_layout(GTK_LABEL(p->data));
        const std::string text = pango_layout_get_text(layout);
        for (GSList* l = pango_layout_get_lines_readonly(layout); l; l = l->next) {
            const PangoLayoutLine* line = static_cast<PangoLayoutLine*>(l->data);
            lines.push_back(text.substr(static_cast<std::size_t>(line->start_index), static_cast<std::size_t>(line->length)));
        }
    }
    g_list_free(parts);
    return lines;
}

} // namespace

BoxAnswerer::BoxAnswerer(Answer answer) : answer_(answer), source_(g_timeout_add(10, poll, this)) {}

BoxAnswerer::~BoxAnswerer() {
    g_source_remove(source_);
}

// GLib's main loop calls this: what a look at the boxes throws fails the test
// instead of unwinding through C frames.
gboolean BoxAnswerer::poll(gpointer self) noexcept {
    try {
        static_cast<BoxAnswerer*>(self)->answerShownBoxes();
    } catch (const std::exception& e) {
        ADD_FAILURE() << "answering an error box: " << e.what();
    } catch (...) {
        ADD_FAILURE() << "answering an error box: an unknown exception";
    }
    return TRUE;
}

void BoxAnswerer::answerShownBoxes() {
    GList* windows = gtk_window_list_toplevels();
    for (GList* w = windows; w; w = w->next) {
        GtkWidget* box = GTK_WIDGET(w->data);
        if (!GTK_IS_MESSAGE_DIALOG(box) || !onScreen(box)) continue;
        if (g_object_get_data(G_OBJECT(box), "uitest-answered")) continue;
        auto laidOut = [box](int response) {
            GtkWidget* button = gtk_dialog_get_widget_for_response(GTK_DIALOG(box), response);
            return button && gtk_widget_get_mapped(button) && button->allocation.width > 1 ? button : nullptr;
        };
        const bool cancel = answer_ == Answer::ClickCancel;
        GtkWidget* button = laidOut(cancel ? GTK_RESPONSE_CANCEL : GTK_RESPONSE_OK);
        if (!button || !laidOut(GTK_RESPONSE_OK)) continue;
        if (inspect) inspect(box);
        gchar* text = nullptr;
        GtkMessageType type = GTK_MESSAGE_OTHER;
        GtkWidget* image = nullptr;
        g_object_get(box, "text", &text, "message-type", &type, "image", &image, nullptr);
        gchar* stock = nullptr;
        if (image && GTK_IS_IMAGE(image) && gtk_image_get_storage_type(GTK_IMAGE(image)) == GTK_IMAGE_STOCK)
            gtk_image_get_stock(GTK_IMAGE(image), &stock, nullptr);
        BoxSeen shown{gtk_window_get_title(GTK_WINDOW(box)), text ? text : "", netWmIconSizes(box),
                      type == GTK_MESSAGE_ERROR && stock && std::string(stock) == GTK_STOCK_DIALOG_ERROR, {}, {}, {}};
        g_free(text);
        if (image) g_object_unref(image);
        shown.lines = messageLines(box);
        gdk_window_get_frame_extents(box->window, &shown.frame);
        // The action area's list is in packing order; the screen's is by place.
        GList* buttons = gtk_container_get_children(GTK_CONTAINER(gtk_dialog_get_action_area(GTK_DIALOG(box))));
        std::map<int, std::string> byPlace;
        for (GList* b = buttons; b; b = b->next)
            if (GtkWidget* label = shownLabelIn(GTK_WIDGET(b->data)))
                byPlace[GTK_WIDGET(b->data)->allocation.x] = gtk_label_get_text(GTK_LABEL(label));
        g_list_free(buttons);
        for (const auto& [x, text] : byPlace) shown.buttons.push_back(text);
        seen.push_back(std::move(shown));
        g_object_set_data(G_OBJECT(box), "uitest-answered", box);
        // Handled by the box's own event loop once this returns. The box has
        // GTK's grab, so it gets Return whichever window has the focus.
        int x = 0, y = 0;
        screenCentre(button, x, y);
        GdkScreen* screen = gtk_widget_get_screen(box);
        const bool onTheScreen = x >= 0 && y >= 0 && x < gdk_screen_get_width(screen) && y < gdk_screen_get_height(screen);
        const bool click = answer_ != Answer::PressReturn;
        if (click && onTheScreen) {
            sendClick(button);
        } else {
            // A click was promised and no click reaches the button: the test
            // fails, and the box is answered all the same, so that it ends.
            if (click)
                ADD_FAILURE() << "the " << (cancel ? "Cancel" : "OK") << " button of the box \"" << seen.back().title
                              << "\" lies off the screen, its centre at (" << x << ", " << y << "): no click reaches it";
            keyEvent(keycode("Return"), true);
            keyEvent(keycode("Return"), false);
        }
        XFlush(xdisplay());
    }
    g_list_free(windows);
}

} // namespace uitest
