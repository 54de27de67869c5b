#include "widgets/application.h"

#include <X11/Xatom.h>
#include <gdk/gdkx.h>
#include <gtk/gtk.h>

#include <cfenv>
#include <cstdlib>
#include <stdexcept>

#include "widgets/form.h"
#include "widgets/icofile.h"
#include "widgets/iconruns.h"
#include "widgets/signal.h"

namespace widgets {
namespace {

Application* theApplication = nullptr;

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
// All sizes go with the window before it is mapped, in one write: a window
// manager reads the icon when it takes the window on, and one that never
// rereads it would otherwise keep whatever part had come by then.
void Application::applyIcon(GtkWidget* window) {
    connect<void()>(window, "realize", [this, window] { setIcon(window->window); }, Connect::After);
    if (gtk_widget_get_realized(window)) setIcon(window->window);
}

void Application::setIcon(GdkWindow* window) {
    if (iconImages_.empty()) return;
    writeIconImages(window);

    // The older hint is one pixmap with a mask, drawn once and shared by all windows.
    if (!iconPixmap_) drawHintIcon(window);
    if (iconPixmap_) gdk_window_set_icon(window, nullptr, iconPixmap_, iconMask_);
}

// Per image: width, height, then the pixels; Xlib takes format-32 data as longs.
// The words live only for the write (about 0.7 MiB for the six images).
void Application::writeIconImages(GdkWindow* window) {
    std::size_t words = 0;
    for (const IconImage& image : iconImages_) words += 2 + static_cast<std::size_t>(image.size) * image.size;
    std::vector<unsigned long> property(words);
    std::span<unsigned long> rest(property);
    for (const IconImage& image : iconImages_) {
        rest[0] = rest[1] = static_cast<unsigned long>(image.size);
        const std::size_t pixels = static_cast<std::size_t>(image.size) * image.size;
        IconRunReader(image.runs).read(rest.subspan(2, pixels));
        rest = rest.subspan(2 + pixels);
    }
    const Atom atom = gdk_x11_get_xatom_by_name_for_display(gdk_drawable_get_display(window), "_NET_WM_ICON");
    XChangeProperty(GDK_WINDOW_XDISPLAY(window), GDK_WINDOW_XID(window), atom, XA_CARDINAL, 32, PropModeReplace,
                    reinterpret_cast<const unsigned char*>(property.data()), static_cast<int>(words));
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
