// Process entry: the application object, its icon, the main window, the event loop.
#include <cstdio>
#include <exception>
#include <memory>

#include "app/startup.h"
#include "ui/umain.h"
#include "widgets/application.h"
#include "widgets/signal.h"

int main(int argc, char** argv) {
    std::unique_ptr<widgets::Application> application;
    try {
        application = std::make_unique<widgets::Application>(argc, argv);
        app::startUp(*application);
    } catch (const std::exception& e) {
        // No display, or no icon: there is no box to show it in.
        std::fprintf(stderr, "%s: %s\n", argc > 0 ? argv[0] : "corvantile", e.what());
        return 1;
    }
    // An error while the window is built goes to the error box like any
    // handler's; one in its creation handler leaves the window to run, one in
    // the building leaves nothing to run, and the program ends as failed.
    std::unique_ptr<Tf_Corvantile> f_Corvantile;
    widgets::guarded([&] { f_Corvantile = std::make_unique<Tf_Corvantile>(); });
    if (!f_Corvantile) return 1;
    application->run();
    return 0;
}
