#include "widgets/application.h"

#include <gtk/gtk.h>

#include <cfenv>
#include <stdexcept>

#include "widgets/form.h"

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
    if (!gtk_init_check(&argc, &argv))
        throw std::runtime_error("cannot open display: set DISPLAY to a running X server");
    g_set_application_name(title_.c_str());
    theApplication = this;
}

Application::~Application() {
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

void Application::addIconPixels(int width, int height, const unsigned char* rgba) {
    iconPixels_.push_back({width, height, rgba});
}

void Application::initialize() {
    // Division by zero and invalid operations give infinities and NaN quietly;
    // overflow is caught by checking the status flags after each step.
    fedisableexcept(FE_ALL_EXCEPT);
    std::feclearexcept(FE_ALL_EXCEPT);

    GList* icons = nullptr;
    // Decoded images are wrapped where they lie: start-up neither decodes nor copies them.
    for (const IconPixels& p : iconPixels_)
        icons = g_list_append(icons, gdk_pixbuf_new_from_data(p.rgba, GDK_COLORSPACE_RGB, TRUE, 8, p.width, p.height,
                                                              p.width * 4, nullptr, nullptr));
    if (!icons) return;
    gtk_window_set_default_icon_list(icons);
    g_list_free_full(icons, g_object_unref);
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
