#pragma once
// What a window tells screen readers without moving the focus: a change that
// a sighted user sees at a glance (results written beside the control that
// has the focus, three edits filled in by a camera) and a screen-reader user
// would otherwise not hear of.
// Toolkit quirks worked around: GTK 2 has no way to announce anything, and
// ATK's "announcement" signal is newer than the screen readers of the
// releases this program runs on. What every screen reader presents is a
// notification that shows itself; so the notice is an accessible object of
// the role "notification", known to screen readers only, holding one label
// with the text: they speak the role and the label's text, and braille the
// text.
#include <gtk/gtk.h>

#include <string>

namespace widgets {

class Notice {
public:
    // The notice of a window. Without an accessibility module loaded nobody
    // can hear it, and nothing is built.
    explicit Notice(GtkWindow* window);
    ~Notice();
    Notice(const Notice&) = delete;
    Notice& operator=(const Notice&) = delete;

    // Tells screen readers of `text` once the toolkit has handled the events
    // at hand: after what a focus that moves on the way says (a camera list
    // closing gives the focus back to the box), which would cut it short.
    // A second text before then takes the place of the first.
    void say(const std::string& text);

private:
    static gboolean sayNow(gpointer self) noexcept;

    AtkObject* notification_ = nullptr;
    AtkObject* label_ = nullptr;
    std::string text_;
    guint saying_ = 0;  // the idle source that shows the notification, while one is due
};

} // namespace widgets
