// The built program started as a user starts it, on a private Xvfb, driven
// with xdotool; exit statuses are read from the real process.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <optional>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "tests/support/german_locale.h"
#include "tests/support/layout_centre.h"
#include "tests/support/toolkit_messages.h"
#include "tests/support/uitest.h"
#include "xvfb/xvfb.h"

// After GoogleTest: Xlib's macros (None, Bool) break its templates.
#include <X11/Xlib.h>

#include "tests/support/ui_toplevels.h"

namespace {

// A failed command ends the test (GoogleTest reports the exception), where an
// ASSERT here would end only this helper.
void xdotool(const std::string& args) {
    if (std::system(("xdotool " + args + " >/dev/null").c_str()) != 0)
        throw std::runtime_error("xdotool " + args + " failed");
}

// Whether a popup (an override-redirect window that shows something: the list,
// or a tooltip; not GTK's input-only helper windows) is on the screen.
bool popupShown() {
    return uitest::shownTopLevel([](Display*, Window, const XWindowAttributes& attributes) {
        return attributes.override_redirect && attributes.c_class == InputOutput;
    }) != 0;
}

// Whether another client holds the keyboard, as GTK's open popup list does:
// this one's own grab is then refused.
bool keyboardHeldElsewhere() {
    Display* dpy = XOpenDisplay(nullptr);
    if (!dpy) throw std::runtime_error("no display");
    const int status = XGrabKeyboard(dpy, DefaultRootWindow(dpy), False, GrabModeAsync, GrabModeAsync, CurrentTime);
    if (status == GrabSuccess) XUngrabKeyboard(dpy, CurrentTime);
    XCloseDisplay(dpy);
    return status == AlreadyGrabbed;
}

// The camera list open: a popup on the screen that holds the keyboard. The
// keyboard is only probed once a popup is shown: the list grabs it before it
// is mapped, and a probe's own grab at the moment the list asks for one would
// make GTK give up opening it (seen under emulation).
bool listOpen() {
    return popupShown() && keyboardHeldElsewhere();
}

class Program : public testing::Test {
protected:
    static void SetUpTestSuite() { xvfb::start(); }

    void SetUp() override {
        pid_ = fork();
        if (pid_ == 0) {
            for (const auto& [name, value] : environment_) setenv(name.c_str(), value.c_str(), 1);
            if (!std::freopen(stderr_.path().c_str(), "w", stderr)) _exit(126);
            execl(CORVANTILE_EXE, CORVANTILE_EXE, static_cast<char*>(nullptr));
            _exit(127);
        }
        window_ = uitest::commandOutput("timeout 60 xdotool search --sync --onlyvisible --name '^Corvantile$' | head -n 1");
        ASSERT_FALSE(window_.empty()) << "the main window never appeared";
    }
    void TearDown() override {
        if (pid_ > 0 && waitpid(pid_, nullptr, WNOHANG) == 0) {
            kill(pid_, SIGKILL);
            waitpid(pid_, nullptr, 0);
        }
    }

    // The exit status, once the process has ended; nothing if it goes on.
    std::optional<int> exitStatus() {
        std::optional<int> exit;
        uitest::pollUntil([&] {
            int status = 0;
            if (waitpid(pid_, &status, WNOHANG) != pid_) return false;
            pid_ = 0;
            exit = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
            return true;
        });
        return exit;
    }
    // The program went on after `what`: its window answers a ping, so it has
    // handled what came before and is back in its event loop; only then is
    // "not ended" a verdict.
    void expectRunsOn(const std::string& what) {
        EXPECT_TRUE(uitest::answersPing(std::stoul(window_))) << "no answer after " << what;
        EXPECT_EQ(0, waitpid(pid_, nullptr, WNOHANG)) << what << " ended the program";
    }
    // A click on a control, at its centre in the layout.
    void clickOn(const char* control) {
        const LayoutPoint at = layoutCentre(control);
        xdotool("mousemove --window " + window_ + " " + std::to_string(at.x) + " " + std::to_string(at.y) + " click 1");
    }
    // The shown error box, or "" when none is: the dialog over the main window.
    std::string errorBox() {
        const unsigned long box = uitest::shownDialogOver(std::stoul(window_));
        return box ? std::to_string(box) : "";
    }
    // Waits for the error box to be shown; "" if it never is.
    std::string awaitErrorBox() {
        std::string box;
        uitest::pollUntil([&] { return !(box = errorBox()).empty(); });
        return box;
    }

    // Types a focal length of 1000, presses Calculate and copies the scale
    // edit's text as a user would; returns what the clipboard then holds.
    std::string scaleAtFocalLength1000() {
        clickOn("le_focallength");
        xdotool("key ctrl+a type --delay 20 1000");
        clickOn("b_calculate");
        clickOn("le_corvantile");  // the scale edit
        xdotool("key ctrl+a ctrl+c");
        // The copy is done once the program owns the clipboard and hands out a
        // text; until then xclip ends with status 1, nothing to read.
        std::string copied;
        uitest::pollUntil([&] {
            return !(copied = uitest::commandOutput("timeout 5 xclip -selection clipboard -o 2>/dev/null || [ $? = 1 ]")).empty();
        });
        return copied;
    }

    std::vector<std::pair<std::string, std::string>> environment_;  // the program's, beside the tests'
    toolkitmessages::ChildStderr stderr_;  // a warning or critical the program writes fails the test
    pid_t pid_ = 0;
    std::string window_;
};

// The program started under the German locale, as many of its users start it.
class GermanProgram : public Program {
protected:
    void SetUp() override {
        const std::optional<std::string> path = germanlocale::build(testing::TempDir() + "corvantile-locales");
        ASSERT_TRUE(path) << "no German locale could be made (Debian package locales)";
        environment_ = {{"LOCPATH", *path}, {"LC_ALL", germanlocale::kName}};
        Program::SetUp();
    }
};

} // namespace

TEST_F(Program, CloseButtonEndsWithStatusZero) {
    clickOn("b_close");
    EXPECT_EQ(std::optional(0), exitStatus());
}

TEST_F(Program, WindowManagerCloseEndsWithStatusZero) {
    uitest::sendDeleteWindow(std::stoul(window_));
    EXPECT_EQ(std::optional(0), exitStatus());
}

// The camera list open holds the keyboard, and GTK dropped the request then.
TEST_F(Program, WindowManagerCloseFromTheOpenListEndsWithStatusZero) {
    const widgets::ControlLayout& box = layoutRow("cb_cameras");
    // The arrow button at the box's right end opens the list.
    xdotool("mousemove --window " + window_ + " " + std::to_string(box.left + box.width - 8) + " " +
            std::to_string(box.top + box.height / 2) + " click 1");
    ASSERT_TRUE(uitest::pollUntil(listOpen)) << "the list did not open";
    uitest::sendDeleteWindow(std::stoul(window_));
    EXPECT_EQ(std::optional(0), exitStatus());
}

// Ctrl+Q and Ctrl+W, the keys every desktop closes a window with, do what Close does.
class ProgramCloseKey : public Program, public testing::WithParamInterface<const char*> {};

TEST_P(ProgramCloseKey, EndsWithStatusZero) {
    clickOn("le_focallength");  // the keys reach the window from an edit
    xdotool(std::string("key ") + GetParam());
    EXPECT_EQ(std::optional(0), exitStatus());
}

INSTANTIATE_TEST_SUITE_P(Keys, ProgramCloseKey, testing::Values("ctrl+q", "ctrl+w"),
                         [](const testing::TestParamInfo<const char*>& key) {
                             return std::string(key.param) == "ctrl+q" ? "CtrlQ" : "CtrlW";
                         });

TEST_F(Program, TypedValueGivesNewScaleOnCalculate) {
    EXPECT_EQ("1.6089", scaleAtFocalLength1000());
}

// Under German the result keeps its "." and the error box its Cancel button,
// reached by the mnemonic of the word its text names (GTK's stock button
// would read "Abbrechen", Alt+A).
TEST_F(GermanProgram, ResultKeepsItsPointAndTheBoxItsCancel) {
    EXPECT_EQ("1.6089", scaleAtFocalLength1000());
    clickOn("le_pxwidth");
    xdotool("key End type x");
    const std::string box = awaitErrorBox();
    ASSERT_FALSE(box.empty()) << "no error box for a refused width";
    xdotool("windowfocus --sync " + box + " key alt+c");
    EXPECT_EQ(std::optional(0), exitStatus());
}

TEST_F(Program, ErrorBoxOkGoesOnAndCancelEndsWithStatusZero) {
    clickOn("le_pxwidth");
    xdotool("key ctrl+a type --delay 20 12a");
    std::string box = awaitErrorBox();
    ASSERT_FALSE(box.empty()) << "no error box for 12a";
    xdotool("windowfocus --sync " + box + " key Return");  // OK
    EXPECT_TRUE(uitest::pollUntil([&] { return errorBox().empty(); })) << "the box stayed after OK";
    expectRunsOn("OK");

    clickOn("le_pxwidth");
    xdotool("key End type b");
    box = awaitErrorBox();
    ASSERT_FALSE(box.empty()) << "no error box for 12ab";
    xdotool("windowfocus --sync " + box + " key alt+c");  // the Cancel button's mnemonic
    EXPECT_EQ(std::optional(0), exitStatus());
}

// A box dismissed in passing (Escape, or closed from its title bar) answers OK:
// only the Cancel button ends the program.
TEST_F(Program, ErrorBoxEscapeAndWindowCloseAnswerOk) {
    struct {
        const char* how;
        std::function<void(const std::string& box)> answer;
    } const ways[] = {
        {"Escape", [](const std::string& box) { xdotool("windowfocus --sync " + box + " key Escape"); }},
        {"window manager's close", [](const std::string& box) { uitest::sendDeleteWindow(std::stoul(box)); }},
    };
    for (const auto& way : ways) {
        clickOn("le_pxwidth");
        xdotool("key End type x");
        const std::string box = awaitErrorBox();
        ASSERT_FALSE(box.empty()) << "no error box before " << way.how;
        way.answer(box);
        EXPECT_TRUE(uitest::pollUntil([&] { return errorBox().empty(); })) << "the box stayed after " << way.how;
        expectRunsOn(way.how);
    }
}

// GTK's tooltip popup carries the program's name, as the error box does; it is
// not taken for one.
TEST_F(Program, ATooltipIsNoErrorBox) {
    const LayoutPoint focal = layoutCentre("le_focallength");
    xdotool("mousemove --window " + window_ + " " + std::to_string(focal.x) + " " + std::to_string(focal.y));
    const auto named = [] { return uitest::commandOutput("xdotool search --onlyvisible --name '^corvantile$' | wc -l"); };
    ASSERT_TRUE(uitest::pollUntil([&] { return named() == "2"; })) << "no tooltip beside the window";
    EXPECT_EQ("", errorBox());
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
        std::string out = uitest::commandOutput(std::string(c.command) + " 2>&1; echo \"status $?\"");
        EXPECT_NE(std::string::npos, out.find(std::string(": ") + c.message + "\n")) << c.command << "\n" << out;
        EXPECT_TRUE(out.ends_with("\nstatus 1")) << c.command << "\n" << out;
        EXPECT_EQ(std::vector<std::string>{}, toolkitmessages::faults(out)) << c.command;
    }
}
