// with_xvfb [--screen=GEOMETRY] COMMAND [ARGUMENT...]
// Runs COMMAND on a private Xvfb with one screen of the given geometry
// ("1024x768x24"; the tests' usual screen, xvfb::kScreen, when none is given)
// and exits with its status. The scripts that need a display
// (the accessibility check, the Memcheck run, the README's screenshot) get it
// this way, from the same server helper as the C++ tests.
#include "xvfb/xvfb.h"

#include <csignal>
#include <cerrno>
#include <cstdio>
#include <exception>
#include <string>
#include <string_view>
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
    constexpr std::string_view option = "--screen=";
    std::string screen = xvfb::kScreen;
    int first = 1;
    if (argc > 1 && std::string_view(argv[1]).starts_with(option)) screen = argv[first++] + option.size();
    if (first >= argc) {
        std::fprintf(stderr, "usage: with_xvfb [--screen=GEOMETRY] COMMAND [ARGUMENT...]\n");
        return 2;
    }
    try {
        xvfb::Server server(screen);
        struct sigaction action = {};
        action.sa_handler = passOn;
        for (int signal : {SIGTERM, SIGINT, SIGHUP}) sigaction(signal, &action, nullptr);
        child = xvfb::spawn(server.display(), {argv + first, argv + argc});
        int status = 0;
        while (waitpid(child, &status, 0) < 0 && errno == EINTR) {}
        return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    } catch (const std::exception& error) {
        std::fprintf(stderr, "with_xvfb: %s\n", error.what());
        return 125;
    }
}
