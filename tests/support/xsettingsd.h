#pragma once
// A desktop's settings daemon for tests: Debian's xsettingsd announcing
// Xft/DPI over XSETTINGS, as a desktop set to larger text does.
#include <sys/types.h>

#include <cstdint>
#include <optional>
#include <string>

namespace xsettingsd {

class Daemon {
public:
    // Starts xsettingsd on the display announcing Xft/DPI = dpi1024 (1024ths
    // of a dot per inch) and returns once its settings stand on the server.
    // Throws std::runtime_error when it does not start within a minute.
    Daemon(const std::string& display, int dpi1024);
    // Stops it and returns once the server no longer knows a settings daemon.
    ~Daemon();
    // Announces another Xft/DPI, as a desktop whose scale is set anew while
    // programs run, and returns once it stands on the server.
    void announce(int dpi1024);
    Daemon(const Daemon&) = delete;
    Daemon& operator=(const Daemon&) = delete;

private:
    void writeConfig(int dpi1024);
    void stop();
    std::string display_;
    std::string config_;
    pid_t pid_ = 0;
};

// Whether a settings daemon owns the display's screen 0, with its settings written.
bool announcing(const std::string& display);
// The Xft/DPI it announces there; nothing without a daemon or that setting.
std::optional<std::int32_t> announcedDpi(const std::string& display);

} // namespace xsettingsd
