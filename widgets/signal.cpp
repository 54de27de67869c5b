#include "widgets/signal.h"

#include <cstdio>

namespace widgets {

ExceptionHandler exceptionHandler = nullptr;

void handleEscaped(std::exception_ptr error) noexcept {
    if (exceptionHandler) {
        exceptionHandler(error);
        return;
    }
    const char* program = g_get_prgname();
    try {
        std::fprintf(stderr, "%s: %s\n", program ? program : "error", messageOf(error).c_str());
    } catch (...) {
        // No memory left for the text: there is nothing to write it with.
    }
}

std::string messageOf(std::exception_ptr error) {
    try {
        std::rethrow_exception(error);
    } catch (const std::exception& e) {
        return e.what();
    } catch (...) {
        return "Unknown error";
    }
}

} // namespace widgets
