// with_xvfb SCREEN COMMAND [ARGUMENT...]
// Runs COMMAND on a private Xvfb with one screen of the given geometry
// ("1024x768x24") and exits with its status. The scripts that need a display
// (the accessibility check, the Memcheck run, the README's screenshot) get it
// this way, from the same server helper as the C++ tests.
#include "xvfb/xvfb.h"

#include <csignal>
#include <cerrno>
#include <cstdio>
#include <exception>
#include <sys/wait.h>

namespace {

pid_t child = 0;

// A test runner's timeout ends the command, which ends the run and so the
// server: the server is stopped by its destructor, which a signal's default
// action would skip.
void passOn(int signal) {
    if (child > 0) kill(child, signal);
}

} // namespace

int main(int argc, char** argv) {
    if (argc < 3) {
        std::fprintf(stderr, "usage: with_xvfb SCREEN COMMAND [ARGUMENT...]\n");
        return 2;
    }
    try {
        xvfb::Server server(argv[1]);
        struct sigaction action = {};
        action.sa_handler = passOn;
        for (int signal : {SIGTERM, SIGINT, SIGHUP}) sigaction(signal, &action, nullptr);
        child = xvfb::spawn(server.display(), {argv + 2, argv + argc});
        int status = 0;
        while (waitpid(child, &status, 0) < 0 && errno == EINTR) {}
        return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    } catch (const std::exception& error) {
        std::fprintf(stderr, "with_xvfb: %s\n", error.what());
        return 125;
    }
}
