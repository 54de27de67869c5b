#include "xvfb/xvfb.h"

#include <X11/Xlib.h>
#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <memory>
#include <stdexcept>

namespace xvfb {

Server::Server(const std::string& screen, const std::vector<std::string>& options) {
    // Parallel test processes each pick a display of their own; a taken one
    // makes Xvfb exit at once, and the next number is tried.
    int first = 100 + getpid() % 800;
    for (int display = first; display < first + 40; ++display) {
        const std::string name = std::string(":").append(std::to_string(display));
        int fds[2];
        if (pipe(fds) != 0) throw std::runtime_error("pipe");
        // Built before the fork: the child only execs.
        const std::string fd = std::to_string(fds[1]);
        // Without GLX: GTK 2 draws through Xlib and cairo, and GLX would load
        // Mesa's software renderer (LLVM) into every server, most of its start.
        std::vector<std::string> words = {"Xvfb", name, "-displayfd", fd, "-screen", "0", screen,
                                          "-nolisten", "tcp", "-noreset", "-extension", "GLX"};
        words.insert(words.end(), options.begin(), options.end());
        std::vector<char*> argv;
        for (std::string& word : words) argv.push_back(word.data());
        argv.push_back(nullptr);
        const pid_t parent = getpid();
        pid_t pid = fork();
        if (pid == 0) {
            // A test killed at its timeout takes its server with it: a server
            // left running would hold the test's output open and hang the runner.
            prctl(PR_SET_PDEATHSIG, SIGTERM);
            if (getppid() != parent) _exit(1);
            close(fds[0]);
            execvp("Xvfb", argv.data());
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
                pid_ = pid;
                display_ = name;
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

Server::~Server() {
    kill(pid_, SIGTERM);
    waitpid(pid_, nullptr, 0);
}

namespace {
std::unique_ptr<Server> processServer;
} // namespace

void start(const std::string& screen) {
    // Stopped at exit; a second start replaces the first server.
    if (!processServer) std::atexit([] { processServer.reset(); });
    processServer = std::make_unique<Server>(screen);
    setenv("DISPLAY", processServer->display().c_str(), 1);
}

pid_t spawn(const std::string& display, std::vector<std::string> argv, bool quiet) {
    std::string displayVariable = "DISPLAY=" + display;
    std::vector<char*> environment = {displayVariable.data()};
    for (char** variable = environ; *variable; ++variable)
        if (std::strncmp(*variable, "DISPLAY=", 8) != 0) environment.push_back(*variable);
    environment.push_back(nullptr);
    std::vector<char*> words;
    for (std::string& word : argv) words.push_back(word.data());
    words.push_back(nullptr);

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    if (quiet) {
        posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
        posix_spawn_file_actions_adddup2(&actions, 1, 2);
    }
    pid_t pid = 0;
    const int error = posix_spawnp(&pid, words[0], &actions, nullptr, words.data(), environment.data());
    posix_spawn_file_actions_destroy(&actions);
    if (error != 0) throw std::runtime_error("cannot run " + argv[0] + ": " + std::strerror(error));
    return pid;
}

} // namespace xvfb
