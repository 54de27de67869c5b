// The settings daemon of xsettingsd.h: started on a display with its DPI,
// waited for until it announces its settings, stopped and waited for again.
#include "tests/support/xsettingsd.h"

#include "display/xproperty.h"
#include "display/xsettings.h"
#include "tests/support/uitest.h"
#include "xvfb/xvfb.h"

#include <X11/Xlib.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <stdexcept>
#include <vector>

namespace xsettingsd {
namespace {

// The daemon's settings property on screen 0, empty without a daemon.
std::vector<std::uint8_t> settingsProperty(const std::string& display) {
    Display* dpy = XOpenDisplay(display.c_str());
    if (!dpy) throw std::runtime_error("cannot open display " + display);
    std::vector<std::uint8_t> bytes;
    const Window owner = XGetSelectionOwner(dpy, XInternAtom(dpy, "_XSETTINGS_S0", False));
    if (owner != None) {
        // The owner's window is gone if the daemon quit meanwhile; that is "none".
        const Atom settings = XInternAtom(dpy, "_XSETTINGS_SETTINGS", False);
        bytes = display::propertyBytes(dpy, owner, settings, settings);
    }
    XCloseDisplay(dpy);
    return bytes;
}

} // namespace

bool announcing(const std::string& display) {
    return !settingsProperty(display).empty();
}

std::optional<std::int32_t> announcedDpi(const std::string& display) {
    return display::xsettingsInteger(settingsProperty(display), "Xft/DPI");
}

Daemon::Daemon(const std::string& display, int dpi1024) : display_(display) {
    char path[] = "/tmp/corvantile-xsettingsd-XXXXXX";
    const int fd = mkstemp(path);
    if (fd < 0) throw std::runtime_error("cannot write xsettingsd's configuration");
    close(fd);
    config_ = path;
    try {
        writeConfig(dpi1024);
    } catch (const std::runtime_error&) {
        stop();
        throw;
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

void Daemon::writeConfig(int dpi1024) {
    std::ofstream config(config_, std::ios::trunc);
    config << "Xft/DPI " << dpi1024 << "\n";
    config.close();
    if (!config) throw std::runtime_error("cannot write " + config_);
}

// xsettingsd reads its configuration again on SIGHUP and announces what changed.
void Daemon::announce(int dpi1024) {
    writeConfig(dpi1024);
    kill(pid_, SIGHUP);
    if (!uitest::pollUntil([&] { return announcedDpi(display_) == dpi1024; }))
        throw std::runtime_error("xsettingsd did not announce Xft/DPI " + std::to_string(dpi1024));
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
