#include "tests/xvfb.h"

#include <X11/Xlib.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <stdexcept>
#include <string>

namespace xvfb {
namespace {

pid_t server = 0;

void stop() {
    if (server > 0) {
        kill(server, SIGTERM);
        waitpid(server, nullptr, 0);
        server = 0;
    }
}

} // namespace

void start() {
    // Parallel test processes each pick a display of their own; a taken one
    // makes Xvfb exit at once, and the next number is tried.
    int first = 100 + getpid() % 800;
    for (int display = first; display < first + 40; ++display) {
        const std::string name = std::string(":").append(std::to_string(display));
        int fds[2];
        if (pipe(fds) != 0) throw std::runtime_error("pipe");
        pid_t pid = fork();
        if (pid == 0) {
            close(fds[0]);
            const std::string fd = std::to_string(fds[1]);
            execlp("Xvfb", "Xvfb", name.c_str(), "-displayfd", fd.c_str(), "-screen", "0", "1600x1200x24",
                   "-nolisten", "tcp", "-noreset", static_cast<char*>(nullptr));
            _exit(127);
        }
        close(fds[1]);
        // The display number and a newline, in two writes, once the server is
        // ready; closing the pipe before the newline would make the write fail
        // and the server die.
        std::string answer;
        char buf[32];
        ssize_t n;
        while (answer.find('\n') == std::string::npos && (n = read(fds[0], buf, sizeof buf)) > 0) answer.append(buf, n);
        close(fds[0]);
        if (answer.find('\n') != std::string::npos && waitpid(pid, nullptr, WNOHANG) == 0) {
            if (Display* probe = XOpenDisplay(name.c_str())) {
                XCloseDisplay(probe);
                server = pid;
                std::atexit(stop);
                setenv("DISPLAY", name.c_str(), 1);
                return;
            }
        }
        kill(pid, SIGTERM);
        int status = 0;
        waitpid(pid, &status, 0);
        if (WIFEXITED(status) && WEXITSTATUS(status) == 127)
            throw std::runtime_error("cannot run Xvfb (is the xvfb package installed?)");
    }
    throw std::runtime_error("Xvfb did not start");
}

} // namespace xvfb
