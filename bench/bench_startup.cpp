// Start-up of the program against a minimal GTK2 program, on a private Xvfb:
// time from exec to the window's MapNotify, CPU time (user + sys) and peak RSS
// of the child from wait4. The programs run in turn, each closed as a window
// manager closes a window (WM_DELETE_WINDOW), and the medians and the median
// ratio per round are printed.
//
// A third program, the window's content made with plain GTK2 calls, splits the
// program's ratio into what its window holds and what the program adds to that.
//
// With --instructions, the same programs run under Valgrind's callgrind
// instead, and the instructions from exec to the end of the first paint are
// counted: up to the first return from gdk_window_process_all_updates, GDK's
// update of every window it has to draw, the first frame of the mapped
// window. Unlike the times, the counts hardly move from run to run or with the
// machine's load, so they show a change of a per cent.
//
//   bench_startup [--runs N] [--warmup N] [--instructions] [PROGRAM REFERENCE [CONTENT]]
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <poll.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "bench/median.h"
#include "display/xproperty.h"
#include "xvfb/xvfb.h"

namespace {

double now() {
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

struct Sample {
    double mapMs;
    double cpuMs;
    double rssMb;
};

class Runner {
public:
    Runner() : dpy_(XOpenDisplay(nullptr)) {
        if (!dpy_) throw std::runtime_error("cannot open the Xvfb display");
        // Without a window manager a top-level window's map shows up on the root.
        XSelectInput(dpy_, DefaultRootWindow(dpy_), SubstructureNotifyMask);
        netWmPid_ = XInternAtom(dpy_, "_NET_WM_PID", False);
        protocols_ = XInternAtom(dpy_, "WM_PROTOCOLS", False);
        deleteWindow_ = XInternAtom(dpy_, "WM_DELETE_WINDOW", False);
        XSync(dpy_, False);
    }
    ~Runner() { XCloseDisplay(dpy_); }

    Sample run(const char* program, double settleSeconds) {
        const double start = now();
        const pid_t pid = start_({program});
        const Window window = awaitMap(pid, program, 20);
        const double mapped = now();
        // Let it draw its first frame before it is closed, so that is counted too.
        double settleEnd = now() + settleSeconds;
        while (now() < settleEnd) {
            if (waitForEvent(settleEnd - now())) {
                XEvent ev;
                XNextEvent(dpy_, &ev);
            }
        }
        const rusage usage = close(pid, window, program, 10);
        double cpu = usage.ru_utime.tv_sec + usage.ru_stime.tv_sec +
                     (usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) * 1e-6;
        return {(mapped - start) * 1e3, cpu * 1e3, usage.ru_maxrss / 1024.0};
    }

    // Instructions from exec to the end of the first paint, counted by callgrind
    // in `dir`: its first dump, on the first return from GDK's update of the
    // windows, holds what ran until then.
    double instructions(const char* program, const std::string& dir) {
        const std::string out = dir + "/callgrind.out";
        std::remove((out + ".1").c_str());
        const pid_t pid = start_({"valgrind", "--quiet", "--tool=callgrind", "--dump-after=gdk_window_process_all_updates",
                                  "--callgrind-out-file=" + out, program});
        const Window window = awaitMap(pid, program, 120);
        // The dump is whole once its last line, the totals, is written.
        double counted = -1;
        const double deadline = now() + 120;
        while ((counted = totalsIn(out + ".1")) < 0) {
            if (now() > deadline) fail(pid, program, "callgrind wrote no first dump within 120 s of the map");
            usleep(10000);
        }
        close(pid, window, program, 120);
        return counted;
    }

private:
    pid_t start_(const std::vector<std::string>& argv) {
        drain();
        std::vector<char*> args;
        for (const std::string& arg : argv) args.push_back(const_cast<char*>(arg.c_str()));
        args.push_back(nullptr);
        const pid_t pid = fork();
        if (pid == 0) {
            execvp(args[0], args.data());
            _exit(127);
        }
        return pid;
    }
    // The program's top-level window, once mapped.
    Window awaitMap(pid_t pid, const char* program, double seconds) {
        const double deadline = now() + seconds;
        for (;;) {
            if (!waitForEvent(deadline - now())) fail(pid, program, "no window mapped in time");
            XEvent ev;
            XNextEvent(dpy_, &ev);
            if (ev.type == MapNotify && !ev.xmap.override_redirect && pidOf(ev.xmap.window) == pid) return ev.xmap.window;
        }
    }
    // Closes the window as a window manager does (WM_DELETE_WINDOW) and waits
    // for the program to end with status 0.
    rusage close(pid_t pid, Window window, const char* program, double seconds) {
        XEvent close{};
        close.xclient.type = ClientMessage;
        close.xclient.window = window;
        close.xclient.message_type = protocols_;
        close.xclient.format = 32;
        close.xclient.data.l[0] = static_cast<long>(deleteWindow_);
        close.xclient.data.l[1] = CurrentTime;
        XSendEvent(dpy_, window, False, NoEventMask, &close);
        XFlush(dpy_);

        rusage usage{};
        int status = 0;
        const double deadline = now() + seconds;
        while (wait4(pid, &status, WNOHANG, &usage) == 0) {
            if (now() > deadline) fail(pid, program, "did not exit in time after WM_DELETE_WINDOW");
            usleep(1000);
        }
        if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) fail(0, program, "did not exit with status 0");
        return usage;
    }
    // The count on a callgrind file's last line ("totals: N"), or -1 while it is not written whole.
    static double totalsIn(const std::string& path) {
        std::ifstream in(path);
        std::string line, last;
        while (std::getline(in, line))
            if (!line.empty()) last = line;
        return last.starts_with("totals: ") ? std::strtod(last.c_str() + 8, nullptr) : -1;
    }
    [[noreturn]] void fail(pid_t pid, const char* program, const char* what) {
        if (pid > 0) {
            kill(pid, SIGKILL);
            waitpid(pid, nullptr, 0);
        }
        throw std::runtime_error(std::string(program) + ": " + what);
    }
    bool waitForEvent(double seconds) {
        if (XPending(dpy_)) return true;
        if (seconds <= 0) return false;
        pollfd p{ConnectionNumber(dpy_), POLLIN, 0};
        poll(&p, 1, static_cast<int>(seconds * 1e3) + 1);
        return XPending(dpy_) > 0;
    }
    void drain() {
        XSync(dpy_, False);
        while (XPending(dpy_)) {
            XEvent ev;
            XNextEvent(dpy_, &ev);
        }
    }
    pid_t pidOf(Window w) {
        const std::vector<std::uint32_t> items = display::propertyCards(dpy_, w, netWmPid_, XA_CARDINAL);
        return items.size() == 1 ? static_cast<pid_t>(items[0]) : -1;
    }

    Display* dpy_;
    Atom netWmPid_, protocols_, deleteWindow_;
};

struct Column {
    const char* name;
    double Sample::*field;
    double goal;
};
constexpr Column kColumns[] = {{"time to map (ms)", &Sample::mapMs, 1.15},
                               {"CPU user+sys (ms)", &Sample::cpuMs, 1.25},
                               {"peak RSS (MiB)", &Sample::rssMb, 1.10}};

double medianRatio(const std::vector<Sample>& a, const std::vector<Sample>& b, double Sample::*field) {
    std::vector<double> r;
    for (std::size_t i = 0; i < a.size(); ++i) r.push_back(a[i].*field / b[i].*field);
    return bench::median(r);
}

double medianOf(const std::vector<Sample>& a, double Sample::*field) {
    std::vector<double> v;
    for (const Sample& s : a) v.push_back(s.*field);
    return bench::median(v);
}

// The instruction counts of the programs, PROGRAM and REFERENCE first, each
// the median of `runs`, beside their ratios to the reference and the program's
// to its content.
void countInstructions(Runner& runner, const std::vector<const char*>& programs, int runs) {
    char dirName[] = "/tmp/bench_startup.XXXXXX";
    if (!mkdtemp(dirName)) throw std::runtime_error("cannot make a directory for callgrind's files");
    const std::filesystem::path dir = dirName;
    std::vector<std::vector<double>> counts(programs.size());
    for (int i = 0; i < runs; ++i)
        for (std::size_t p = 0; p < programs.size(); ++p) {
            counts[p].push_back(runner.instructions(programs[p], dir));
            for (const auto& file : std::filesystem::directory_iterator(dir)) std::filesystem::remove(file);
        }
    std::filesystem::remove_all(dir);
    std::vector<double> m;
    for (const std::vector<double>& c : counts) m.push_back(bench::median(c));
    std::printf("start-up in instructions, exec to the end of the first paint (callgrind), median of %d runs each\n",
                runs);
    std::printf("%-12s %12s %12s\n", "", "millions", "/ reference");
    const char* names[] = {"corvantile", "reference", "content"};
    for (std::size_t p = 0; p < programs.size(); ++p)
        std::printf("%-12s %12.2f %12.3f\n", names[p], m[p] / 1e6, m[p] / m[1]);
    if (programs.size() == 3) std::printf("corvantile / content: %.3f\n", m[0] / m[2]);
}

} // namespace

int main(int argc, char** argv) {
    int runs = 0, warmup = 3;
    double settle = 0.2;
    bool instructions = false;
    std::vector<const char*> programs;
    for (int i = 1; i < argc; ++i) {
        if (!std::strcmp(argv[i], "--runs") && i + 1 < argc) runs = std::atoi(argv[++i]);
        else if (!std::strcmp(argv[i], "--warmup") && i + 1 < argc) warmup = std::atoi(argv[++i]);
        else if (!std::strcmp(argv[i], "--instructions")) instructions = true;
        else programs.push_back(argv[i]);
    }
    // A callgrind run takes seconds and its count hardly varies: a few do.
    if (runs == 0) runs = instructions ? 3 : 20;
#if defined(CORVANTILE_EXE) && defined(REFERENCE_EXE) && defined(CONTENT_EXE)
    if (programs.empty()) programs = {CORVANTILE_EXE, REFERENCE_EXE, CONTENT_EXE};
#endif
    if (programs.size() < 2 || programs.size() > 3 || runs < 1) {
        std::fprintf(stderr, "usage: %s [--runs N] [--warmup N] [--instructions] PROGRAM REFERENCE [CONTENT]\n", argv[0]);
        return 2;
    }
    try {
        xvfb::start();
        Runner runner;
        if (instructions) {
            countInstructions(runner, programs, runs);
            return 0;
        }
        for (int i = 0; i < warmup; ++i)
            for (const char* p : programs) runner.run(p, settle);
        std::vector<std::vector<Sample>> samples(programs.size());
        for (int i = 0; i < runs; ++i) {
            // Each round starts with the next program, which evens out any drift.
            for (std::size_t k = 0; k < programs.size(); ++k) {
                std::size_t p = (static_cast<std::size_t>(i) + k) % programs.size();
                samples[p].push_back(runner.run(programs[p], settle));
            }
        }
        const std::vector<Sample>& ours = samples[0];
        const std::vector<Sample>& ref = samples[1];
        std::printf("start-up, median of %d runs each after %d warm-up runs (child of a %.1f MiB process)\n",
                    runs, warmup, [] { rusage u{}; getrusage(RUSAGE_SELF, &u); return u.ru_maxrss / 1024.0; }());
        std::printf("%-20s %12s %12s %10s %6s\n", "", "corvantile", "reference", "ratio", "goal");
        bool met = true;
        for (const Column& c : kColumns) {
            double ratio = medianRatio(ours, ref, c.field);
            met = met && ratio <= c.goal;
            std::printf("%-20s %12.2f %12.2f %10.3f %6.2f%s\n", c.name, medianOf(ours, c.field),
                        medianOf(ref, c.field), ratio, c.goal, ratio <= c.goal ? "" : "  missed");
        }
        if (!met) std::printf("(a goal missed; the figures above are what this machine measured)\n");

        if (programs.size() == 3) {
            const std::vector<Sample>& content = samples[2];
            std::printf("\nthe same window content made with plain GTK2 calls, no icon:\n");
            std::printf("%-20s %12s %18s %20s\n", "", "content", "content/reference", "corvantile/content");
            for (const Column& c : kColumns)
                std::printf("%-20s %12.2f %18.3f %20.3f\n", c.name, medianOf(content, c.field),
                            medianRatio(content, ref, c.field), medianRatio(ours, content, c.field));
        }
        return 0;
    } catch (const std::exception& e) {
        std::fprintf(stderr, "bench_startup: %s\n", e.what());
        return 2;
    }
}
