#pragma once
// The error box as a test meets it: answered with OK as it comes, and read
// while it is on the screen.
#include <gtk/gtk.h>

#include <functional>
#include <string>
#include <vector>

namespace uitest {

// Whether a message box's OK and Cancel buttons are laid out and lie wholly on the screen.
bool buttonsOnScreen(GtkWidget* box);

// An error box as it was seen, before it was answered.
struct BoxSeen {
    std::string title;
    std::string text;
    std::vector<int> iconSizes;
    bool errorIcon;                  // an error box's type and image
    std::vector<std::string> lines;  // the text as laid out on screen, line by line
    GdkRectangle frame;              // where the box stands on the screen
    std::vector<std::string> buttons;  // the buttons' texts, left to right
};

// Every error box shown while one of these lives is recorded and answered
// once it is on screen with its buttons laid out: with OK, by a real click on
// it or, where the test asks for it, by the Return key as a person at the
// keyboard answers; or, for a box the test opens itself (widgets/messagebox.h),
// by a real click on Cancel (the program's error box ends the process at
// Cancel, which the process tests check on the real executable). A button off
// the screen, where no click reaches it, fails a test that asked for the click
// (and the box is answered by key, so that the test ends). `inspect`, when
// set, looks at the box first.
class BoxAnswerer {
public:
    enum class Answer { ClickOk, PressReturn, ClickCancel };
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
