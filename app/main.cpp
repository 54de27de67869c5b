// Process entry: the application object, its icon, the main window, the event loop.
#include <cstdio>
#include <exception>
#include <memory>

#include "app/startup.h"
#include "ui/umain.h"
#include "widgets/application.h"

int main(int argc, char** argv) {
    std::unique_ptr<widgets::Application> application;
    try {
        application = std::make_unique<widgets::Application>(argc, argv);
        app::startUp(*application);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "%s: %s\n", argc > 0 ? argv[0] : "corvantile", e.what());
        return 1;
    }
    Tf_Corvantile f_Corvantile;
    application->run();
    return 0;
}
