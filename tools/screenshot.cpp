// screenshot FILE.png
// The README's picture: the main window, built and started as the program
// builds it, on the display DISPLAY names, written as PNG once it has drawn
// itself: mapped, and every event and redraw that showing it caused handled.
#include <gdk/gdkx.h>
#include <gtk/gtk.h>

#include <cstdio>
#include <exception>

#include "app/startup.h"
#include "ui/umain.h"
#include "widgets/application.h"

namespace {

// Until the X server has handled every request sent and GTK has nothing left
// to do: the map, the first expose and the redraws it queues.
void drainEvents() {
    do {
        while (gtk_events_pending()) gtk_main_iteration_do(FALSE);
        gdk_window_process_all_updates();
        XSync(gdk_x11_get_default_xdisplay(), False);
    } while (gtk_events_pending());
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: screenshot FILE.png\n");
        return 2;
    }
    try {
        widgets::Application application(argc, argv);
        app::startUp(application);
        Tf_Corvantile form;
        form.show();
        GtkWidget* window = GTK_WIDGET(form.window());
        // GTK's mapped flag is set when the map is asked for; the server's
        // MapNotify says the window is on the screen.
        while (!gtk_widget_get_mapped(window) || (gdk_window_get_state(window->window) & GDK_WINDOW_STATE_WITHDRAWN))
            gtk_main_iteration();
        drainEvents();
        int width = 0, height = 0;
        gdk_drawable_get_size(window->window, &width, &height);
        GdkPixbuf* shot = gdk_pixbuf_get_from_drawable(nullptr, window->window, nullptr, 0, 0, 0, 0, width, height);
        GError* error = nullptr;
        const bool saved = shot && gdk_pixbuf_save(shot, argv[1], "png", &error, nullptr);
        if (shot) g_object_unref(shot);
        if (!saved) {
            std::fprintf(stderr, "screenshot: %s\n", error ? error->message : "the window could not be read");
            if (error) g_error_free(error);
            return 1;
        }
        return 0;
    } catch (const std::exception& e) {
        std::fprintf(stderr, "screenshot: %s\n", e.what());
        return 1;
    }
}
