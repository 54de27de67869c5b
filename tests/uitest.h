#pragma once
// Driving real windows in tests: a private Xvfb, real key and pointer events
// through XTest, and an answerer that reads and clicks the error box as it comes.
#include <gtk/gtk.h>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace uitest {

// Lets the X server and GTK handle everything sent so far.
void settle();

// Shows a window, waits until it is mapped and gives it the keyboard focus.
void showAndFocus(GtkWidget* window);

// Key presses through XTest, to whatever has the focus. `key` is an X keysym
// name ("Tab", "BackSpace", "a"); ctrl holds Control down.
void pressKey(const char* key, bool ctrl = false);
// Types printable ASCII, with Shift where the keyboard needs it.
void typeText(const std::string& text);
// A left click at the widget's centre.
void click(GtkWidget* widget);
// Moves the pointer to the widget's centre and leaves it resting there.
void hover(GtkWidget* widget);

// Lets events run until the condition holds; false if it still does not after
// `seconds`, a bound that only a hung run reaches.
bool waitUntil(const std::function<bool()>& condition, double seconds = 10);

// The text of the tooltip on the screen now, or "" when none is shown.
std::string shownTooltip();

// The images a window offers the window manager as its icon (_NET_WM_ICON), in
// the property's order, pixels as ARGB words.
struct NetWmIconImage {
    int width, height;
    std::vector<std::uint32_t> argb;
};
std::vector<NetWmIconImage> netWmIcon(GtkWidget* window);
std::vector<int> netWmIconSizes(GtkWidget* window);  // square sizes; -1 marks a non-square image

// The window's Motif hints (_MOTIF_WM_HINTS): flags, functions, decorations,
// input mode, status; empty without them.
std::vector<unsigned long> motifWmHints(GtkWidget* window);

// The older icon hint (WM_HINTS): the pixmap's width and height, 0 × 0 without
// one, its pixels as 0xRRGGBB (on the tests' 24-bit screen) and its mask's bits,
// rows top-down; no bits without a mask.
struct WmHintsIcon {
    int width = 0, height = 0;
    std::vector<std::uint32_t> rgb;
    std::vector<bool> mask;
};
WmHintsIcon wmHintsIcon(GtkWidget* window);

// Asks a window of another process to close, as a window manager does (WM_DELETE_WINDOW).
void sendDeleteWindow(unsigned long xid);

// Every error box shown while one of these lives is recorded and answered
// with OK: a real click on it, or the Return key as a person at the keyboard
// answers. (Cancel ends the process; the process tests check it on the real
// executable.)
struct BoxSeen {
    std::string title;
    std::string text;
    std::vector<int> iconSizes;
};
class BoxAnswerer {
public:
    enum class Answer { ClickOk, PressReturn };
    explicit BoxAnswerer(Answer answer = Answer::ClickOk);
    ~BoxAnswerer();
    BoxAnswerer(const BoxAnswerer&) = delete;
    BoxAnswerer& operator=(const BoxAnswerer&) = delete;
    std::vector<BoxSeen> seen;

private:
    static gboolean poll(gpointer self);
    Answer answer_;
    gulong mapHook_;
    guint source_;
};

} // namespace uitest
