#include "app/errorbox.h"

#include <unistd.h>

#include "widgets/application.h"
#include "widgets/form.h"
#include "widgets/messagebox.h"

namespace app {

std::string errorBoxText(std::string message) {
    if (!message.ends_with('.')) message += '.';
    return message + "\r\rPress OK to ignore and risk data corruption.\rPress Cancel to kill the program.";
}

void showErrorBox(const std::string& message) {
    widgets::Application& application = widgets::Application::instance();
    widgets::Form* main = application.mainForm();
    widgets::BoxAnswer answer =
        widgets::errorMessageBox(main ? main->window() : nullptr, application.title(), errorBoxText(message));
    // Cancel means "kill": no window is closed and no further event is handled.
    if (answer == widgets::BoxAnswer::Cancel) _exit(0);
}

} // namespace app
