// The built program started as a user starts it, on a private Xvfb, driven
// with xdotool; exit statuses are read from the real process.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>

#include "tests/uitest.h"
#include "tests/xvfb.h"

namespace {

std::string output(const std::string& command) {
    std::string out;
    if (FILE* p = popen(command.c_str(), "r")) {
        std::array<char, 256> buf;
        while (std::fgets(buf.data(), buf.size(), p)) out += buf.data();
        pclose(p);
    }
    while (!out.empty() && (out.back() == '\n' || out.back() == ' ')) out.pop_back();
    return out;
}

void xdotool(const std::string& args) {
    ASSERT_EQ(0, std::system(("xdotool " + args + " >/dev/null").c_str())) << args;
}

class Program : public testing::Test {
protected:
    static void SetUpTestSuite() { xvfb::start(); }

    void SetUp() override {
        pid_ = fork();
        if (pid_ == 0) {
            execl(CORVANTILE_EXE, CORVANTILE_EXE, static_cast<char*>(nullptr));
            _exit(127);
        }
        window_ = output("timeout 10 xdotool search --sync --onlyvisible --name '^Corvantile$' | head -n 1");
        ASSERT_FALSE(window_.empty()) << "the main window never appeared";
    }
    void TearDown() override {
        if (pid_ > 0 && waitpid(pid_, nullptr, WNOHANG) == 0) {
            kill(pid_, SIGKILL);
            waitpid(pid_, nullptr, 0);
        }
    }

    // The exit status, once the process has ended within a few seconds.
    std::optional<int> exitStatus() {
        for (int i = 0; i < 500; ++i) {
            int status = 0;
            if (waitpid(pid_, &status, WNOHANG) == pid_) {
                pid_ = 0;
                return WIFEXITED(status) ? std::optional(WEXITSTATUS(status)) : std::optional(-1);
            }
            usleep(10000);
        }
        return std::nullopt;
    }
    // A click at a point of the window's client area.
    void clickAt(int x, int y) { xdotool("mousemove --window " + window_ + " " + std::to_string(x) + " " + std::to_string(y) + " click 1"); }
    // The shown error box, titled with the program's name; xdotool matches names
    // regardless of case, so the main window "Corvantile" is left out by its id.
    std::string errorBox(int tenths = 50) {
        for (int i = 0; i < tenths; ++i) {
            std::string box = output("xdotool search --onlyvisible --name '^corvantile$' | grep -vx " + window_ +
                                     " | head -n 1");
            if (!box.empty()) return box;
            usleep(100000);
        }
        return {};
    }

    pid_t pid_ = 0;
    std::string window_;
};

} // namespace

TEST_F(Program, CloseButtonEndsWithStatusZero) {
    clickAt(8 + 37, 272 + 12);
    EXPECT_EQ(std::optional(0), exitStatus());
}

TEST_F(Program, WindowManagerCloseEndsWithStatusZero) {
    uitest::sendDeleteWindow(std::stoul(window_));
    EXPECT_EQ(std::optional(0), exitStatus());
}

TEST_F(Program, TypedValueGivesNewScaleOnCalculate) {
    clickAt(88 + 40, 101 + 15);  // focal length
    xdotool("key ctrl+a type --delay 20 1000");
    clickAt(8 + 68, 151 + 12);  // Calculate
    clickAt(8 + 68, 180 + 15);  // the scale edit: copy its text as a user would
    xdotool("key ctrl+a ctrl+c");
    EXPECT_EQ("1.6089", output("timeout 5 xclip -selection clipboard -o"));
}

TEST_F(Program, ErrorBoxOkGoesOnAndCancelEndsWithStatusZero) {
    clickAt(88 + 40, 39 + 15);  // width
    xdotool("key ctrl+a type --delay 20 12a");
    std::string box = errorBox();
    ASSERT_FALSE(box.empty()) << "no error box for 12a";
    xdotool("windowfocus --sync " + box + " key Return");  // OK
    usleep(300000);
    EXPECT_EQ("", errorBox(1)) << "the box stayed after OK";
    EXPECT_EQ(0, waitpid(pid_, nullptr, WNOHANG)) << "OK ended the program";

    clickAt(88 + 40, 39 + 15);
    xdotool("key End type b");
    box = errorBox();
    ASSERT_FALSE(box.empty()) << "no error box for 12ab";
    xdotool("windowfocus --sync " + box + " key alt+c");  // the Cancel button's mnemonic
    EXPECT_EQ(std::optional(0), exitStatus());
}

// The message names the display that could not be opened, --display before
// DISPLAY. Nothing runs a server on these high display numbers.
TEST(ProgramWithoutDisplay, NamesTheDisplayAndFails) {
    struct Case {
        const char* command;
        const char* message;
    };
    const Case cases[] = {
        {"env -u DISPLAY " CORVANTILE_EXE, "cannot open display: DISPLAY is not set"},
        {"env DISPLAY=:59531 " CORVANTILE_EXE, "cannot open display :59531"},
        {"env -u DISPLAY " CORVANTILE_EXE " --display=:59532", "cannot open display :59532"},
        {"env DISPLAY=:59531 " CORVANTILE_EXE " --display :59533", "cannot open display :59533"},
    };
    for (const Case& c : cases) {
        std::string out = output(std::string(c.command) + " 2>&1; echo \"status $?\"");
        EXPECT_NE(std::string::npos, out.find(std::string(": ") + c.message + "\n")) << c.command << "\n" << out;
        EXPECT_TRUE(out.ends_with("\nstatus 1")) << c.command << "\n" << out;
    }
}
