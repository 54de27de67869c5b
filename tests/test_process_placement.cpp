// The built program's window on screens of several sizes, each a private Xvfb
// of its own without a window manager: the window keeps its place (909, 301)
// where it fits and is moved just enough to lie wholly on a smaller screen or
// on the work area a window manager announces, with the frame a window manager
// would draw: no window manager tells one here, so the one taken at the DPI
// counts, {8, 8, 32, 8} at 96 DPI (display/frame.h), 332 × 343 in all.
#include <gtest/gtest.h>
// Xlib after GoogleTest: its macro None would replace a name GoogleTest uses.
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <cstdio>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "tests/support/toolkit_messages.h"
#include "tests/support/uitest.h"
#include "tests/support/xsettingsd.h"
#include "xvfb/xvfb.h"

namespace {

struct ScreenRow {
    const char* name;
    const char* geometry;          // Xvfb's screen
    std::vector<std::string> options;  // further Xvfb options
    int xftDpi;                    // announced by a settings daemon, in 1024ths; 0: no daemon
    std::vector<long> workArea;    // as a window manager announces it: x, y, width, height per desktop
    long currentDesktop;           // -1: not announced
    int left, top, width, height;  // the window's client area on the screen
};

void PrintTo(const ScreenRow& screen, std::ostream* out) {
    *out << screen.name;
}

const ScreenRow kScreens[] = {
    // The server's own DPI never scales the window: only the desktop's announcement does.
    {"LargeAt192ServerDpi", "1600x1200x24", {"-dpi", "192"}, 0, {}, -1, 909, 301, 316, 303},
    {"Fits", "1280x1024x24", {}, 0, {}, -1, 909, 301, 316, 303},
    // 909 + 332 = 1241 > 1024: back by 217 pixels; the height fits.
    {"Narrow", "1024x768x24", {}, 0, {}, -1, 692, 301, 316, 303},
    // 301 + 343 = 644 > 600 too: up by 44 pixels.
    {"NarrowAndLow", "800x600x24", {}, 0, {}, -1, 468, 257, 316, 303},
    // Panels take 32 pixels at the top and 176 at the bottom: the window with its frame ends at 592.
    {"WorkArea", "1024x768x24", {}, 0, {0, 32, 1024, 560}, -1, 692, 249, 316, 303},
    // The same panels on the second of two desktops, the current one.
    {"WorkAreaOfTheCurrentDesktop", "1024x768x24", {}, 0, {0, 0, 1024, 768, 0, 32, 1024, 560}, 1, 692, 249, 316, 303},
    // Smaller text (72 DPI) leaves the window at its own size and place.
    {"At72Dpi", "1600x1200x24", {}, 72 * 1024, {}, -1, 909, 301, 316, 303},
    // At twice the text size the window is 632 × 606, with the frame taken at
    // 192 DPI ({16, 16, 64, 16}) 664 × 686, wanted at (1818, 602).
    {"NarrowAtTwiceTheTextSize", "1024x768x24", {}, 2 * 96 * 1024, {}, -1, 360, 82, 632, 606},
};

// The program, as a user starts it on the display; ended when this goes.
class Started {
public:
    explicit Started(const std::string& display)
        : pid_(xvfb::spawn(display, {"sh", "-c", "exec \"$0\" 2>\"$1\"", CORVANTILE_EXE, stderr_.path()})) {}
    ~Started() {
        kill(pid_, SIGTERM);
        waitpid(pid_, nullptr, 0);
    }
    Started(const Started&) = delete;
    Started& operator=(const Started&) = delete;

private:
    toolkitmessages::ChildStderr stderr_;  // a warning or critical the program writes fails the test
    pid_t pid_;
};

class OnScreen : public testing::TestWithParam<ScreenRow> {};

INSTANTIATE_TEST_SUITE_P(, OnScreen, testing::ValuesIn(kScreens),
                         [](const testing::TestParamInfo<ScreenRow>& info) { return std::string(info.param.name); });

} // namespace

TEST_P(OnScreen, WindowLiesWhereItFits) {
    const ScreenRow& screen = GetParam();
    xvfb::Server server(screen.geometry, screen.options);
    std::unique_ptr<xsettingsd::Daemon> daemon;
    if (screen.xftDpi) daemon = std::make_unique<xsettingsd::Daemon>(server.display(), screen.xftDpi);
    const std::unique_ptr<Display, int (*)(Display*)> connection(XOpenDisplay(server.display().c_str()), XCloseDisplay);
    ASSERT_NE(nullptr, connection);
    Display* dpy = connection.get();
    auto announce = [dpy](const char* name, const std::vector<long>& values) {
        XChangeProperty(dpy, DefaultRootWindow(dpy), XInternAtom(dpy, name, False), XA_CARDINAL, 32, PropModeReplace,
                        reinterpret_cast<const unsigned char*>(values.data()), static_cast<int>(values.size()));
    };
    if (!screen.workArea.empty()) announce("_NET_WORKAREA", screen.workArea);
    if (screen.currentDesktop >= 0) announce("_NET_CURRENT_DESKTOP", {screen.currentDesktop});
    XSync(dpy, False);

    Started program(server.display());
    const std::string window = uitest::commandOutput("DISPLAY=" + server.display() +
                                      " timeout 60 xdotool search --sync --onlyvisible --name '^Corvantile$' | head -n 1");
    ASSERT_FALSE(window.empty()) << "the main window never appeared";
    // Without a window manager the window is the top level: its place is the client area's.
    const Window id = std::stoul(window);
    Window root = None, child = None;
    int x = 0, y = 0;
    unsigned width = 0, height = 0, border = 0, depth = 0;
    ASSERT_TRUE(XGetGeometry(dpy, id, &root, &x, &y, &width, &height, &border, &depth));
    ASSERT_TRUE(XTranslateCoordinates(dpy, id, root, 0, 0, &x, &y, &child));
    EXPECT_EQ(screen.left, x);
    EXPECT_EQ(screen.top, y);
    EXPECT_EQ(screen.width, static_cast<int>(width));
    EXPECT_EQ(screen.height, static_cast<int>(height));
}
