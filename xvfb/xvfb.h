#pragma once
// Private X servers for tests and benchmarks that open windows.
#include <string>
#include <vector>
#include <sys/types.h>

namespace xvfb {

// The screen the tests, the benchmark and the scripts run on unless they ask
// for another (the desktops' checks, tests/desktops/sessions.py, read it here): the window's own place and size (909, 301, 316 × 303) lie on it
// with a window manager's frame; at a desktop scale of 1.5 and more the window
// no longer fits there and is moved onto the screen (display/placement.h),
// which the scaling tests count on.
inline constexpr int kScreenWidth = 1600;
inline constexpr int kScreenHeight = 1200;
// The same as Xvfb's -screen takes it: width x height x depth.
inline const std::string kScreen = std::to_string(kScreenWidth) + "x" + std::to_string(kScreenHeight) + "x24";

// An Xvfb on a display of its own, with one screen of the given geometry
// ("1600x1200x24") and any further server options ("-dpi", "192"). Throws
// std::runtime_error when none can be started; stopped when destroyed.
class Server {
public:
    explicit Server(const std::string& screen = kScreen, const std::vector<std::string>& options = {});
    ~Server();
    Server(const Server&) = delete;
    Server& operator=(const Server&) = delete;

    // The display's name, ":123".
    const std::string& display() const { return display_; }

private:
    pid_t pid_ = 0;
    std::string display_;
};

// Starts a server for the rest of the process and points DISPLAY at it.
void start(const std::string& screen = kScreen);

// Starts a program (looked up on PATH) on the display, its output dropped when
// quiet; the caller reaps it. Throws std::runtime_error when it cannot start.
pid_t spawn(const std::string& display, std::vector<std::string> argv, bool quiet = false);

} // namespace xvfb
