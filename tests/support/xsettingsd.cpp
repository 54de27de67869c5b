// The settings daemon of xsettingsd.h: started on a display with its DPI,
// waited for until it announces its settings, stopped and waited for again.
#include "tests/support/xsettingsd.h"

#include "tests/support/uitest.h"
#include "widgets/xproperty.h"
#include "xvfb/xvfb.h"

#include <X11/Xlib.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <stdexcept>

namespace xsettingsd {
bool announcing(const std::string& display) {
    Display* dpy = XOpenDisplay(display.c_str());
    if (!dpy) throw std::runtime_error("cannot open display " + display);
    bool written = false;
    const Window owner = XGetSelectionOwner(dpy, XInternAtom(dpy, "_XSETTINGS_S0", False));
    if (owner != None) {
        // The owner's window is gone if the daemon quit meanwhile; that is "no".
        const Atom settings = XInternAtom(dpy, "_XSETTINGS_SETTINGS", False);
        written = !widgets::propertyBytes(dpy, owner, settings, settings).empty();
    }
    XCloseDisplay(dpy);
    return written;
}

Daemon::Daemon(const std::string& display, int dpi1024) : display_(display) {
    char path[] = "/tmp/corvantile-xsettingsd-XXXXXX";
    const int fd = mkstemp(path);
    if (fd < 0) throw std::runtime_error("cannot write xsettingsd's configuration");
    config_ = path;
    const std::string line = "Xft/DPI " + std::to_string(dpi1024) + "\n";
    const bool written = write(fd, line.data(), line.size()) == static_cast<ssize_t>(line.size());
    close(fd);
    if (!written) {
        stop();
        throw std::runtime_error("cannot write " + config_);
    }

    try {
        pid_ = xvfb::spawn(display, {"xsettingsd", "-c", config_}, /*quiet=*/true);
    } catch (const std::runtime_error& e) {
        stop();
        throw std::runtime_error(std::string(e.what()) + " (is the xsettingsd package installed?)");
    }
    bool exited = false;
    uitest::pollUntil([&] {
        if (waitpid(pid_, nullptr, WNOHANG) == pid_) exited = true;
        return exited || announcing(display);
    });
    if (exited) pid_ = 0;
    if (exited || !announcing(display)) {
        stop();
        throw std::runtime_error("xsettingsd did not announce its settings");
    }
}

Daemon::~Daemon() {
    stop();
}

void Daemon::stop() {
    if (pid_ > 0) {
        kill(pid_, SIGTERM);
        waitpid(pid_, nullptr, 0);
        pid_ = 0;
        // The server lets the selection go once it has seen the connection close.
        uitest::pollUntil([&] { return !announcing(display_); });
    }
    if (!config_.empty()) std::remove(config_.c_str());
    config_.clear();
}

} // namespace xsettingsd
