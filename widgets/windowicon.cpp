#include "widgets/windowicon.h"

#include <X11/Xatom.h>
#include <gdk/gdkx.h>

#include <cstdlib>
#include <memory>
#include <stdexcept>
#include <string>

#include "widgets/iconruns.h"
#include "widgets/signal.h"

namespace widgets {

WindowIcon::~WindowIcon() {
    if (hintPixmap_) g_object_unref(hintPixmap_);
    if (hintMask_) g_object_unref(hintMask_);
}

void WindowIcon::add(int size, std::span<const std::uint32_t> runs) {
    std::size_t pixels = 0;
    for (std::size_t i = 0; i + 1 < runs.size(); i += 2) pixels += runs[i];
    if (size <= 0 || runs.size() % 2 != 0 || pixels != static_cast<std::size_t>(size) * static_cast<std::size_t>(size))
        throw std::invalid_argument("icon image of " + std::to_string(size) + " pixels: its runs hold " +
                                    std::to_string(pixels) + " pixels in " + std::to_string(runs.size()) + " words");
    images_.push_back({size, runs});
}

// GTK's own icon lists would convert every image into a second copy of the
// property at each window's realization, and render the old single pixmap from
// the 256-pixel image; the property is written here straight from the runs.
//
// All sizes go with the window before it is mapped, in one write: a window
// manager reads the icon when it takes the window on, and one that never
// rereads it would otherwise keep whatever part had come by then.
void WindowIcon::applyTo(GtkWidget* window) {
    connect<void()>(window, "realize", [this, window] { set(window->window); }, Connect::After);
    if (gtk_widget_get_realized(window)) set(window->window);
}

void WindowIcon::set(GdkWindow* window) {
    if (images_.empty()) return;
    writeImages(window);

    // The older hint is one pixmap with a mask, drawn once and shared by all windows.
    if (!hintPixmap_) drawHint(window);
    if (hintPixmap_) gdk_window_set_icon(window, nullptr, hintPixmap_, hintMask_);
}

// Per image: width, height, then the pixels; Xlib takes format-32 data as longs.
// The words live only for the write (about 0.7 MiB for the six images), and
// are not cleared first: every one of them is written.
void WindowIcon::writeImages(GdkWindow* window) {
    std::size_t words = 0;
    for (const RunImage& image : images_) words += 2 + static_cast<std::size_t>(image.size) * image.size;
    const std::unique_ptr<unsigned long[]> property = std::make_unique_for_overwrite<unsigned long[]>(words);
    std::span<unsigned long> rest(property.get(), words);
    for (const RunImage& image : images_) {
        rest[0] = rest[1] = static_cast<unsigned long>(image.size);
        const std::size_t pixels = static_cast<std::size_t>(image.size) * image.size;
        IconRunReader(image.runs).read(rest.subspan(2, pixels));
        rest = rest.subspan(2 + pixels);
    }
    const Atom atom = gdk_x11_get_xatom_by_name_for_display(gdk_drawable_get_display(window), "_NET_WM_ICON");
    XChangeProperty(GDK_WINDOW_XDISPLAY(window), GDK_WINDOW_XID(window), atom, XA_CARDINAL, 32, PropModeReplace,
                    reinterpret_cast<const unsigned char*>(property.get()), static_cast<int>(words));
}

// The image nearest 48 pixels: its straight colours in the pixmap, and a one-bit
// mask opaque where alpha is at least half. Written as plain X images: GDK's
// pixbuf rendering would first set up its RGB machinery (a quarter MiB of
// buffers), and cairo its X connection state (about a millisecond before the
// window could map). Without a true-colour screen the window keeps no such hint.
void WindowIcon::drawHint(GdkWindow* window) {
    GdkVisual* visual = gdk_drawable_get_visual(window);
    if (visual->type != GDK_VISUAL_TRUE_COLOR && visual->type != GDK_VISUAL_DIRECT_COLOR) return;
    const RunImage* nearest = &images_.front();
    for (const RunImage& image : images_)
        if (std::abs(image.size - 48) < std::abs(nearest->size - 48)) nearest = &image;
    const int n = nearest->size;
    std::vector<std::uint32_t> argb(static_cast<std::size_t>(n) * static_cast<std::size_t>(n));
    IconRunReader(nearest->runs).read(std::span(argb));

    // Each 8-bit channel goes into its place in the screen's pixel.
    struct Channel {
        guint32 mask;
        gint shift, precision;
    } red, green, blue;
    gdk_visual_get_red_pixel_details(visual, &red.mask, &red.shift, &red.precision);
    gdk_visual_get_green_pixel_details(visual, &green.mask, &green.shift, &green.precision);
    gdk_visual_get_blue_pixel_details(visual, &blue.mask, &blue.shift, &blue.precision);
    auto place = [](const Channel& c, std::uint32_t value) {
        return (c.precision >= 8 ? value << (c.precision - 8) : value >> (8 - c.precision)) << c.shift & c.mask;
    };

    GdkImage* image = gdk_image_new(GDK_IMAGE_NORMAL, visual, n, n);
    // Where a screen pixel is one 32-bit word in this machine's byte order (a
    // true-colour screen's, as a rule), it goes straight into the image's row:
    // GDK's call per pixel was a third of the hint's instructions.
    const bool wordPixels =
        image->bpp == 4 && image->byte_order == (G_BYTE_ORDER == G_LITTLE_ENDIAN ? GDK_LSB_FIRST : GDK_MSB_FIRST);
    const int maskStride = (n + 7) / 8;  // X bitmaps: rows of whole bytes, least significant bit first
    std::vector<gchar> maskBits(static_cast<std::size_t>(maskStride) * static_cast<std::size_t>(n));
    for (int y = 0; y < n; ++y) {
        guint32* row = reinterpret_cast<guint32*>(static_cast<guchar*>(image->mem) + y * image->bpl);
        for (int x = 0; x < n; ++x) {
            const std::uint32_t pixel = argb[static_cast<std::size_t>(y * n + x)];
            const guint32 value =
                place(red, pixel >> 16 & 0xff) | place(green, pixel >> 8 & 0xff) | place(blue, pixel & 0xff);
            if (wordPixels)
                row[x] = value;
            else
                gdk_image_put_pixel(image, x, y, value);
            if (pixel >> 24 >= 128) maskBits[static_cast<std::size_t>(y * maskStride + x / 8)] |= gchar(1 << (x % 8));
        }
    }
    hintPixmap_ = gdk_pixmap_new(window, n, n, visual->depth);
    GdkGC* gc = gdk_gc_new(hintPixmap_);
    gdk_draw_image(hintPixmap_, gc, image, 0, 0, 0, 0, n, n);
    g_object_unref(gc);
    g_object_unref(image);
    hintMask_ = gdk_bitmap_create_from_data(window, maskBits.data(), n, n);
}

} // namespace widgets
