#pragma once
// What the process does with its application object before any window exists.
namespace widgets {
class Application;
}

namespace app {

// Gives the application its icon (the images already decoded, so start-up
// decodes nothing), makes the main window's font the program's, sends every
// escaping error to the error box, and lets no floating-point operation trap.
// Throws when the icon is unusable.
void startUp(widgets::Application& application);

} // namespace app
