// Process entry: the application object, its icon, the main window, the event loop.
#include <cstdio>
#include <exception>
#include <memory>

#include "app/errorbox.h"
#include "resources/icon_data.h"
#include "ui/umain.h"
#include "widgets/application.h"

int main(int argc, char** argv) {
    std::unique_ptr<widgets::Application> application;
    try {
        application = std::make_unique<widgets::Application>(argc, argv);
        application->addResource("MAINICON", "ICO", {corvantile_ico, corvantile_ico_size});
        for (std::size_t i = 0; i < corvantile_icon_pixels_count; ++i) {
            const CorvantileIconPixels& icon = corvantile_icon_pixels[i];
            application->addIconPixels(icon.size, icon.size, icon.rgba);
        }
        application->errorReporter = app::showErrorBox;
        application->initialize();
    } catch (const std::exception& e) {
        std::fprintf(stderr, "%s: %s\n", argc > 0 ? argv[0] : "corvantile", e.what());
        return 1;
    }
    Tf_Corvantile f_Corvantile;
    application->run();
    return 0;
}
