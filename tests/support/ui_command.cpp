/*
 * Runs a command line through popen, reads its standard output to the end, and only then judges
 * the exit status, so a failing command throws with all it had printed.
 */
#include "tests/support/ui_command.h"

#include <sys/wait.h>

#include <cstdio>
#include <stdexcept>

namespace uitest {

std::string commandOutput(const std::string& command) {
    FILE* p = popen(command.c_str(), "r");
    if (!p) throw std::runtime_error("cannot start the shell for: " + command);
    std::string out;
    char buf[256];
    while (std::fgets(buf, sizeof buf, p)) out += buf;
    const int status = pclose(p);
    if (status == -1) throw std::runtime_error("lost the status of: " + command);
    // WEXITSTATUS has a meaning only after a normal exit, so WIFEXITED is asked first.
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
        const std::string how = WIFEXITED(status) ? "ended with status " + std::to_string(WEXITSTATUS(status))
                                                  : "was killed by signal " + std::to_string(WTERMSIG(status));
        throw std::runtime_error(how + ": " + command + "\nit printed: " + out);
    }
    while (!out.empty() && (out.back() == '\n' || out.back() == ' ')) out.pop_back();
    return out;
}

} // namespace uitest
