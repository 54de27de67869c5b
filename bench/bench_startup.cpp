// Start-up of the program against a minimal GTK2 program, on a private Xvfb:
// time from exec to the window's MapNotify, CPU time (user + sys) and peak RSS
// of the child from wait4. The programs run in turn, each closed as a window
// manager closes a window (WM_DELETE_WINDOW), and the medians and the median
// ratio per round are printed.
//
// A third program, the window's content made with plain GTK2 calls, splits the
// program's ratio into what its window holds and what the program adds to that.
//
//   bench_startup [--runs N] [--warmup N] [PROGRAM REFERENCE [CONTENT]]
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
        drain();
        double start = now();
        pid_t pid = fork();
        if (pid == 0) {
            execl(program, program, static_cast<char*>(nullptr));
            _exit(127);
        }
        Window window = None;
        double mapped = 0;
        while (window == None) {
            if (!waitForEvent(start + 20 - now())) fail(pid, program, "no window mapped within 20 s");
            XEvent ev;
            XNextEvent(dpy_, &ev);
            if (ev.type == MapNotify && !ev.xmap.override_redirect && pidOf(ev.xmap.window) == pid) {
                mapped = now();
                window = ev.xmap.window;
            }
        }
        // Let it draw its first frame before it is closed, so that is counted too.
        double settleEnd = now() + settleSeconds;
        while (now() < settleEnd) {
            if (waitForEvent(settleEnd - now())) {
                XEvent ev;
                XNextEvent(dpy_, &ev);
            }
        }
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
        double deadline = now() + 10;
        while (wait4(pid, &status, WNOHANG, &usage) == 0) {
            if (now() > deadline) fail(pid, program, "did not exit within 10 s of WM_DELETE_WINDOW");
            usleep(1000);
        }
        if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) fail(0, program, "did not exit with status 0");
        double cpu = usage.ru_utime.tv_sec + usage.ru_stime.tv_sec +
                     (usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) * 1e-6;
        return {(mapped - start) * 1e3, cpu * 1e3, usage.ru_maxrss / 1024.0};
    }

private:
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

} // namespace

int main(int argc, char** argv) {
    int runs = 20, warmup = 3;
    double settle = 0.2;
    std::vector<const char*> programs;
    for (int i = 1; i < argc; ++i) {
        if (!std::strcmp(argv[i], "--runs") && i + 1 < argc) runs = std::atoi(argv[++i]);
        else if (!std::strcmp(argv[i], "--warmup") && i + 1 < argc) warmup = std::atoi(argv[++i]);
        else programs.push_back(argv[i]);
    }
#if defined(CORVANTILE_EXE) && defined(REFERENCE_EXE) && defined(CONTENT_EXE)
    if (programs.empty()) programs = {CORVANTILE_EXE, REFERENCE_EXE, CONTENT_EXE};
#endif
    if (programs.size() < 2 || programs.size() > 3 || runs < 1) {
        std::fprintf(stderr, "usage: %s [--runs N] [--warmup N] PROGRAM REFERENCE [CONTENT]\n", argv[0]);
        return 2;
    }
    try {
        xvfb::start();
        Runner runner;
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
