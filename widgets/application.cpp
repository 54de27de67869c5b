#include "widgets/application.h"

#include <gtk/gtk.h>

#include <stdexcept>
#include <utility>

#include "widgets/signal.h"
#include "widgets/xerrors.h"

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
    tolerateGoneWindows();
    theApplication = this;
    exceptionHandler = [](std::exception_ptr error) noexcept { theApplication->handleException(error); };
}

Application::~Application() {
    exceptionHandler = nullptr;
    theApplication = nullptr;
}

Application& Application::instance() {
    return *theApplication;
}

void Application::formCreated(Form& form, GtkWindow* window) {
    if (mainForm_) return;
    mainForm_ = &form;
    mainWindow_ = window;
}

void Application::formDestroyed(Form& form) {
    if (mainForm_ != &form) return;
    mainForm_ = nullptr;
    mainWindow_ = nullptr;
    if (gtk_main_level() > 0) gtk_main_quit();
}

void Application::run() {
    if (!mainForm_) return;
    gtk_widget_show_all(GTK_WIDGET(mainWindow_));
    gtk_main();
}

void Application::handleException(std::exception_ptr error) noexcept {
    if (!errorReporter) return;
    try {
        errorReporter(messageOf(error));
    } catch (...) {
        // The box itself failed; there is nothing left to show that with.
    }
}

} // namespace widgets
