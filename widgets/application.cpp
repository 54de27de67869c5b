#include "widgets/application.h"

#include <X11/Xatom.h>
#include <gdk/gdkx.h>
#include <gtk/gtk.h>

#include <array>
#include <cfenv>
#include <cstdlib>
#include <stdexcept>

#include "widgets/form.h"
#include "widgets/icofile.h"
#include "widgets/iconruns.h"

namespace widgets {
namespace {

Application* theApplication = nullptr;

// Icon sizes up to this go with a window before it is mapped (Application::applyIcon).
constexpr int kLargestIconBeforeMap = 64;

// Marks a window whose larger icon sizes are still to be sent.
GQuark iconPendingQuark() {
    static const GQuark quark = g_quark_from_static_string("widgets-icon-pending");
    return quark;
}

std::string titleFrom(const char* argv0) {
    std::string name = argv0 ? argv0 : "";
    name = name.substr(name.find_last_of('/') + 1);
    std::size_t dot = name.find_last_of('.');
    if (dot != std::string::npos && dot > 0) name.erase(dot);
    return name;
}

} // namespace

Application::Application(int& argc, char**& argv) : title_(titleFrom(argc > 0 ? argv[0] : nullptr)) {
    // Loading the font configuration takes milliseconds, and the font map does
    // it on a thread of its own from its creation: made first, it loads while
    // the display connects instead of holding up the first control.
    pango_cairo_font_map_get_default();
    if (!gtk_init_check(&argc, &argv)) {
        // Named as the user gave it (--display before DISPLAY): that is the setting to mend.
        const char* name = gdk_get_display_arg_name() ? gdk_get_display_arg_name() : g_getenv("DISPLAY");
        throw std::runtime_error(name && *name ? "cannot open display " + std::string(name)
                                               : std::string("cannot open display: DISPLAY is not set"));
    }
    g_set_application_name(title_.c_str());
    theApplication = this;
}

Application::~Application() {
    if (iconPixmap_) g_object_unref(iconPixmap_);
    if (iconMask_) g_object_unref(iconMask_);
    theApplication = nullptr;
}

Application& Application::instance() {
    return *theApplication;
}

void Application::addResource(const std::string& name, const std::string& type, std::span<const unsigned char> data) {
    resources_[{name, type}] = data;
}

std::span<const unsigned char> Application::resource(const std::string& name, const std::string& type) const {
    auto it = resources_.find({name, type});
    if (it == resources_.end()) throw std::runtime_error("resource " + name + " of type " + type + " not found");
    return it->second;
}

void Application::addIconImage(int size, std::span<const std::uint32_t> runs) {
    std::size_t pixels = 0;
    for (std::size_t i = 0; i + 1 < runs.size(); i += 2) pixels += runs[i];
    if (size <= 0 || runs.size() % 2 != 0 || pixels != static_cast<std::size_t>(size) * static_cast<std::size_t>(size))
        throw IconError("icon image of " + std::to_string(size) + " pixels: its runs hold " + std::to_string(pixels) +
                        " pixels in " + std::to_string(runs.size()) + " words");
    iconImages_.push_back({size, runs});
}

void Application::setFont(const char* font) {
    if (!font) return;  // GTK's default stays
    gtk_settings_set_string_property(gtk_settings_get_default(), "gtk-font-name", font, title_.c_str());
}

void Application::initialize() {
    // Division by zero and invalid operations give infinities and NaN quietly;
    // overflow is caught by checking the status flags after each step.
    fedisableexcept(FE_ALL_EXCEPT);
    std::feclearexcept(FE_ALL_EXCEPT);
}

// GTK's own icon lists would convert every image into a second copy of the
// property at each window's realization, and render the old single pixmap from
// the 256-pixel image; the property is written here straight from the runs.
//
// Sizes up to 64 pixels go with the window before it is mapped: the title bar,
// the task list and the older hint use those. The larger ones, for window
// switchers and docks, follow once the window is on screen, and window managers
// reread the property when it changes. Sent first, their 320 KiB held the
// window back by about half a millisecond.
void Application::applyIcon(GtkWidget* window) {
    g_signal_connect_after(window, "realize", G_CALLBACK(+[](GtkWidget* widget, gpointer self) {
        guarded([&] { static_cast<Application*>(self)->setIcon(widget->window); });
    }), this);
    g_signal_connect(window, "map-event", G_CALLBACK(+[](GtkWidget* widget, GdkEvent*, gpointer self) -> gboolean {
        guarded([&] { static_cast<Application*>(self)->completeIcon(widget->window); });
        return FALSE;
    }), this);
    if (gtk_widget_get_realized(window)) setIcon(window->window);
    if (gtk_widget_get_mapped(window)) completeIcon(window->window);
}

void Application::setIcon(GdkWindow* window) {
    if (iconImages_.empty()) return;
    writeIconImages(window, /*afterMap=*/false);
    g_object_set_qdata(G_OBJECT(window), iconPendingQuark(), GINT_TO_POINTER(1));

    // The older hint is one pixmap with a mask, drawn once and shared by all windows.
    if (!iconPixmap_) drawHintIcon(window);
    if (iconPixmap_) gdk_window_set_icon(window, nullptr, iconPixmap_, iconMask_);
}

void Application::completeIcon(GdkWindow* window) {
    if (!g_object_get_qdata(G_OBJECT(window), iconPendingQuark())) return;
    g_object_set_qdata(G_OBJECT(window), iconPendingQuark(), nullptr);
    writeIconImages(window, /*afterMap=*/true);
}

// Before the map: replaces the property with the images up to
// kLargestIconBeforeMap pixels. After it: appends the larger ones.
void Application::writeIconImages(GdkWindow* window, bool afterMap) {
    Display* display = GDK_WINDOW_XDISPLAY(window);
    const Window xid = GDK_WINDOW_XID(window);
    const Atom property = gdk_x11_get_xatom_by_name_for_display(gdk_drawable_get_display(window), "_NET_WM_ICON");
    // Per image: width, height, then the pixels; Xlib takes format-32 data as longs.
    std::array<unsigned long, 4096> chunk;
    int mode = afterMap ? PropModeAppend : PropModeReplace;
    for (const IconImage& image : iconImages_) {
        if ((image.size > kLargestIconBeforeMap) != afterMap) continue;
        IconRunReader reader(image.runs);
        chunk[0] = chunk[1] = static_cast<unsigned long>(image.size);
        std::size_t n = 2;
        for (;;) {
            n += reader.read(std::span(chunk).subspan(n));
            if (n == 0) break;
            XChangeProperty(display, xid, property, XA_CARDINAL, 32, mode,
                            reinterpret_cast<const unsigned char*>(chunk.data()), static_cast<int>(n));
            mode = PropModeAppend;
            if (n < chunk.size()) break;
            n = 0;
        }
    }
}

// The image nearest 48 pixels: its straight colours in the pixmap, and a one-bit
// mask opaque where alpha is at least half. Written as plain X images: GDK's
// pixbuf rendering would first set up its RGB machinery (a quarter MiB of
// buffers), and cairo its X connection state (about a millisecond before the
// window could map). Without a true-colour screen the window keeps no such hint.
void Application::drawHintIcon(GdkWindow* window) {
    GdkVisual* visual = gdk_drawable_get_visual(window);
    if (visual->type != GDK_VISUAL_TRUE_COLOR && visual->type != GDK_VISUAL_DIRECT_COLOR) return;
    const IconImage* nearest = &iconImages_.front();
    for (const IconImage& image : iconImages_)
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
    const int maskStride = (n + 7) / 8;  // X bitmaps: rows of whole bytes, least significant bit first
    std::vector<gchar> maskBits(static_cast<std::size_t>(maskStride) * static_cast<std::size_t>(n));
    for (int y = 0; y < n; ++y)
        for (int x = 0; x < n; ++x) {
            const std::uint32_t pixel = argb[static_cast<std::size_t>(y * n + x)];
            gdk_image_put_pixel(image, x, y,
                                place(red, pixel >> 16 & 0xff) | place(green, pixel >> 8 & 0xff) |
                                    place(blue, pixel & 0xff));
            if (pixel >> 24 >= 128) maskBits[static_cast<std::size_t>(y * maskStride + x / 8)] |= gchar(1 << (x % 8));
        }
    iconPixmap_ = gdk_pixmap_new(window, n, n, visual->depth);
    GdkGC* gc = gdk_gc_new(iconPixmap_);
    gdk_draw_image(iconPixmap_, gc, image, 0, 0, 0, 0, n, n);
    g_object_unref(gc);
    g_object_unref(image);
    iconMask_ = gdk_bitmap_create_from_data(window, maskBits.data(), n, n);
}

void Application::formCreated(Form& form) {
    if (hadMainForm_) return;
    mainForm_ = &form;
    hadMainForm_ = true;
}

void Application::formDestroyed(Form& form) {
    if (mainForm_ != &form) return;
    mainForm_ = nullptr;
    if (gtk_main_level() > 0) gtk_main_quit();
}

void Application::run() {
    if (!mainForm_) return;
    mainForm_->show();
    gtk_main();
}

void Application::handleException(std::exception_ptr error) noexcept {
    std::string message;
    try {
        std::rethrow_exception(error);
    } catch (const std::exception& e) {
        message = e.what();
    } catch (...) {
        message = "Unknown error";
    }
    if (!errorReporter) return;
    try {
        errorReporter(message);
    } catch (...) {
        // The box itself failed; there is nothing left to show that with.
    }
}

} // namespace widgets
