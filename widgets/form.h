#pragma once
// A top-level window whose controls stand at fixed pixel positions. Controls
// register with their form by name; the layout is applied by name and the
// form's class binds the layout's handler names to its methods. The keys and
// close requests GTK would lose are widgets/formkeys.h's.
#include <gtk/gtk.h>

#include <map>
#include <string>
#include <string_view>

#include "display/textscale.h"
#include "widgets/control.h"
#include "widgets/controlhost.h"
#include "widgets/layout.h"
#include "widgets/notice.h"
#include "widgets/windowframe.h"

namespace widgets {

class Form : public ControlHost {
public:
    Form();
    virtual ~Form();
    Form(const Form&) = delete;
    Form& operator=(const Form&) = delete;

    GtkWindow* window() const override { return GTK_WINDOW(window_); }
    GtkFixed* client() const override { return GTK_FIXED(client_); }
    GtkAccelGroup* shortcuts() const override { return shortcuts_; }
    Control* findControl(std::string_view name) const override;
    // The scale follows the desktop's announced DPI while the window lives.
    const display::TextScale& scale() const override { return scale_; }

    void show();
    // Destroys the window, which ends the event loop when it is the main one.
    void close();
    bool closing() const override { return window_ == nullptr; }
    // Tells screen readers of a change they would not hear of from the
    // control that has the focus (widgets/notice.h).
    void announce(const std::string& text) { notice_.say(text); }

protected:
    // Builds the window as the layout says. No event runs while it is applied.
    void applyLayout(const FormLayout& layout);
    // Makes every control whose layout row names `handler` call `event`, or
    // makes `event` the creation handler when the layout names it so.
    void bind(std::string_view handler, const Event& event);
    // Checks that every handler the layout names is bound, then runs the
    // creation handler; what that throws goes to the error box.
    void created();

private:
    void add(Control& control) override;
    void destroyed();
    enum class Start { No, Yes };
    // Lays the window out at the desktop's scale on the monitor: all of it at
    // the start, what a new scale changes at a change.
    void layOut(const display::TextScale& desktop, int monitor, Start start);
    // The layout's font at the scale, for the window's controls and, from the
    // main form, for the program's other windows.
    void applyFont();
    // Lays the window out again where the desktop's text scale, or the frame
    // drawn around the window, has changed.
    void followDesktopScale();

    GtkWidget* window_;
    GtkWidget* client_;
    GtkAccelGroup* shortcuts_;
    Notice notice_{GTK_WINDOW(window_)};
    guint listKeys_;  // the snooper that runs shortcuts under an open list (widgets/formkeys.h)
    const FormLayout* layout_ = nullptr;
    display::TextScale scale_;
    // The frame the window manager draws: a change lays the window out again.
    WindowFrame frame_{[this] { followDesktopScale(); }};
    GtkSettings* settings_ = nullptr;  // where GTK reports a new DPI
    gulong dpiWatch_ = 0;
    Event onCreate_;
    std::map<std::string, Control*, std::less<>> controls_;
};

} // namespace widgets
