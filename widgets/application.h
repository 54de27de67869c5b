#pragma once
// The application object: the display, the title, the icon, the main form and
// the event loop, and the end of the road every exception escaping a handler
// takes to the error box (its start, guarded(), is in widgets/signal.h).
#include <gtk/gtk.h>

#include <exception>
#include <functional>
#include <string>

#include "widgets/windowicon.h"

namespace widgets {

class Form;

class Application {
public:
    // Connects to the display; throws std::runtime_error when there is none.
    Application(int& argc, char**& argv);
    ~Application();
    Application(const Application&) = delete;
    Application& operator=(const Application&) = delete;

    static Application& instance();

    // The executable's file name without directory and extension.
    const std::string& title() const { return title_; }

    // The application icon, which every window is given.
    WindowIcon& icon() { return icon_; }

    // The form created while no other is the main one: run() shows its window
    // and ends when it closes, message boxes stand over it, and the program's
    // font follows its scale (widgets/programscale.h). nullptr once it is
    // gone, until the next form. Forms tell of themselves: the application
    // knows them by name only.
    Form* mainForm() const { return mainForm_; }
    void formCreated(Form& form, GtkWindow* window);
    void formDestroyed(Form& form);

    // Shows the main form's window and dispatches events until it is destroyed.
    void run();

    // Shows what an escaping exception says, through the error reporter. From
    // its construction to its destruction the application is guarded()'s
    // exceptionHandler (widgets/signal.h).
    void handleException(std::exception_ptr error) noexcept;
    std::function<void(const std::string& message)> errorReporter;

private:
    std::string title_;
    Form* mainForm_ = nullptr;
    GtkWindow* mainWindow_ = nullptr;  // the main form's
    WindowIcon icon_;
};

} // namespace widgets
