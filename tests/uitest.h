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

// Every wait below is for a condition; its bound in seconds only ends a hung
// run, never one that a slow machine reaches.

// Lets GTK handle events until the condition holds; false if it still does not
// after `seconds`.
bool settledUntil(const std::function<bool()>& condition, double seconds = 60);
// The same, throwing std::runtime_error naming `what` when the bound is reached.
void waitUntil(const std::function<bool()>& done, const std::string& what, double seconds = 60);
// Polls the condition, without GTK (for another process's state); false if it
// still does not hold after `seconds`.
bool pollUntil(const std::function<bool()>& condition, double seconds = 60);

// Shows a window, waits until it is mapped and gives it the keyboard focus.
void showAndFocus(GtkWidget* window);

// Key presses through XTest, to whatever has the focus. `key` is an X keysym
// name ("Tab", "BackSpace", "a"); ctrl and shift hold those keys down.
void pressKey(const char* key, bool ctrl = false, bool shift = false);
// Types printable ASCII, with Shift where the keyboard needs it.
void typeText(const std::string& text);
// A left click at the widget's centre.
void click(GtkWidget* widget);
// Moves the pointer to the widget's centre and leaves it resting there.
void hover(GtkWidget* widget);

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

// Whether a message box's OK and Cancel buttons are laid out and lie wholly on the screen.
bool buttonsOnScreen(GtkWidget* box);

// What a shell command prints, without the trailing newline and blanks.
std::string commandOutput(const std::string& command);

// Asks a window of another process to close, as a window manager does (WM_DELETE_WINDOW).
void sendDeleteWindow(unsigned long xid);

// A shown dialog window (_NET_WM_WINDOW_TYPE_DIALOG) transient for the given
// top-level window of another process, as its message boxes are; 0 when none
// is. Found by what it is, not by its name: GTK's tooltip popup carries the
// program's name too.
unsigned long shownDialogOver(unsigned long xid);

// Every error box shown while one of these lives is recorded and answered
// with OK, once it is on screen with its OK button laid out: a real click on
// it, or the Return key as a person at the keyboard answers; `inspect`, when
// set, looks at the box first. (Cancel ends the process; the process tests
// check it on the real executable.)
struct BoxSeen {
    std::string title;
    std::string text;
    std::vector<int> iconSizes;
    bool errorIcon;                  // an error box's type and image
    std::vector<std::string> lines;  // the text as laid out on screen, line by line
    GdkRectangle frame;              // where the box stands on the screen
    std::vector<std::string> buttons;  // the buttons' texts, left to right
};
class BoxAnswerer {
public:
    enum class Answer { ClickOk, PressReturn };
    explicit BoxAnswerer(Answer answer = Answer::ClickOk);
    ~BoxAnswerer();
    BoxAnswerer(const BoxAnswerer&) = delete;
    BoxAnswerer& operator=(const BoxAnswerer&) = delete;
    std::vector<BoxSeen> seen;
    std::function<void(GtkWidget* box)> inspect;

private:
    static gboolean poll(gpointer self) noexcept;
    void answerShownBoxes();
    Answer answer_;
    guint source_;
};

} // namespace uitest
