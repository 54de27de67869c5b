#include "app/errorbox.h"

#include <unistd.h>

#include <vector>

#include "widgets/application.h"
#include "widgets/form.h"
#include "widgets/messagebox.h"

namespace app {

namespace {

// Byte offsets of UTF-8 characters: the start of each, and the end.
std::vector<std::size_t> characterStarts(const std::string& text) {
    std::vector<std::size_t> starts;
    for (std::size_t i = 0; i < text.size(); ++i)
        if ((static_cast<unsigned char>(text[i]) & 0xC0) != 0x80) starts.push_back(i);
    starts.push_back(text.size());
    return starts;
}

std::string shortened(const std::string& message) {
    std::vector<std::size_t> starts = characterStarts(message);
    std::size_t chars = starts.size() - 1;
    if (chars <= kWholeMessageChars) return message;
    return message.substr(0, starts[kMessageEndChars]) + "…" + message.substr(starts[chars - kMessageEndChars]);
}

} // namespace

std::string errorBoxText(std::string message) {
    message = shortened(message);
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
