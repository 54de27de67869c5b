/*
 * Asks the user whether to go on after an error: the message is cut to fit first, then gets its
 * full stop and the fixed instructions, so the cut never touches those.
 */
#include "app/errorbox.h"

#include <glib.h>
#include <unistd.h>

#include "widgets/application.h"
#include "widgets/form.h"
#include "widgets/messagebox.h"

namespace app {

namespace {

std::string shortened(const std::string& message) {
    const char* begin = message.data();
    const char* end = begin + message.size();
    // Counted in characters, not bytes, so that neither cut splits a multi-byte UTF-8 sequence.
    const auto chars = static_cast<std::size_t>(g_utf8_pointer_to_offset(begin, end));
    // Past this, head and tail cannot overlap: 401 characters become 150 + "…" + 150, 301 in all.
    if (chars <= kWholeMessageChars) return message;
    const char* headEnd = g_utf8_offset_to_pointer(begin, kMessageEndChars);
    const char* tailStart = g_utf8_offset_to_pointer(begin, static_cast<glong>(chars - kMessageEndChars));
    return std::string(begin, headEnd) + "…" + std::string(tailStart, end);
}

} // namespace

std::string errorBoxText(std::string message) {
    message = shortened(message);
    // An empty message becomes a lone ".".
    if (!message.ends_with('.')) message += '.';
    return message + "\r\rPress OK to ignore and risk data corruption.\rPress Cancel to kill the program.";
}

void showErrorBox(const std::string& message) {
    widgets::Application& application = widgets::Application::instance();
    widgets::Form* main = application.mainForm();
    // An error raised while the main window is being built may find no form to be the parent.
    widgets::BoxAnswer answer =
        widgets::errorMessageBox(main ? main->window() : nullptr, application.title(), errorBoxText(message));
    // Cancel means "kill": no window is closed and no further event is handled.
    if (answer == widgets::BoxAnswer::Cancel) _exit(0);
}

} // namespace app
