/*
 * Draws a coloured frame over an entry without changing its size. setMarkFrame() stores the width
 * on the widget and queues a redraw; the expose handler, connected on first use, reads that width
 * back and strokes the frame. The colour is worked out at each drawing from the current style, so
 * it follows the theme.
 */
#include "widgets/markframe.h"

#include <algorithm>
#include <cmath>

#include "widgets/signal.h"

namespace widgets {
namespace {

GQuark widthQuark() noexcept {
    static const GQuark quark = g_quark_from_static_string("widgets-mark-frame");
    return quark;
}

// WCAG's relative luminance and contrast ratio.
double luminance(const GdkColor& c) {
    auto channel = [](guint16 v) {
        const double x = v / 65535.0;
        return x <= 0.03928 ? x / 12.92 : std::pow((x + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * channel(c.red) + 0.7152 * channel(c.green) + 0.0722 * channel(c.blue);
}

double contrast(const GdkColor& a, const GdkColor& b) {
    const double la = luminance(a), lb = luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

// Over the edit's outer window only: its text area, a window of its own
// inside, is drawn apart and never covers the frame.
void drawFrame(GtkWidget* entry, GdkEventExpose* event) {
    // An entry with no stored width reads as 0, and nothing is drawn.
    const int width = GPOINTER_TO_INT(g_object_get_qdata(G_OBJECT(entry), widthQuark()));
    if (width <= 0 || event->window != entry->window) return;
    // GTK centres a window lower than the edit's allocation inside it: its own size counts.
    int w = 0, h = 0;
    gdk_drawable_get_size(entry->window, &w, &h);
    const GdkColor colour = markFrameColour(gtk_widget_get_style(entry));
    cairo_t* cr = gdk_cairo_create(entry->window);
    gdk_cairo_region(cr, event->region);
    cairo_clip(cr);
    gdk_cairo_set_source_color(cr, &colour);
    cairo_set_line_width(cr, width);
    // A stroke is centred on its path, so the path is inset by half the width: at width 2 in a 100
    // pixel window it runs from 1 to 99 and covers 0 to 2 and 98 to 100.
    cairo_rectangle(cr, width / 2.0, width / 2.0, w - width, h - width);
    cairo_stroke(cr);
    cairo_destroy(cr);
}

} // namespace

GdkColor warningRed(const GdkColor& base) {
    // A quick weighting without the gamma step of luminance(): a white base gives 1.0 and the dark
    // red, a black one 0 and the light red.
    const double light = (0.2126 * base.red + 0.7152 * base.green + 0.0722 * base.blue) / 65535.0;
    return light > 0.5 ? GdkColor{0, 0xC000, 0x0000, 0x0000} : GdkColor{0, 0xFFFF, 0x6666, 0x6666};
}

GdkColor markFrameColour(GtkStyle* style) {
    const GdkColor& base = style->base[GTK_STATE_NORMAL];
    GdkColor error;
    // The theme's own error colour is used only where it stands out from the base by at least 3 to
    // 1.
    if (gtk_style_lookup_color(style, "error_color", &error) && contrast(error, base) >= 3) return error;
    return warningRed(base);
}

void setMarkFrame(GtkWidget* entry, int width) {
    static const GQuark connected = g_quark_from_static_string("widgets-mark-frame-drawn");
    if (!g_object_get_qdata(G_OBJECT(entry), connected)) {
        // The entry serves just as a non-null flag, so repeated calls connect one handler.
        g_object_set_qdata(G_OBJECT(entry), connected, entry);
        connect<gboolean(GtkWidget*, GdkEventExpose*)>(entry, "expose-event", [](GtkWidget* w, GdkEventExpose* e) -> gboolean {
            drawFrame(w, e);
            return FALSE;
        }, Connect::After);
    }
    // Width 0 removes the frame while the handler stays connected; negative widths count as 0.
    g_object_set_qdata(G_OBJECT(entry), widthQuark(), GINT_TO_POINTER(std::max(0, width)));
    gtk_widget_queue_draw(entry);
}

} // namespace widgets
