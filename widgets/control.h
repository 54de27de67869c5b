#pragma once
// What every control kind shares: its place on the form by the layout row,
// its tooltip and accessible name, its one event (click or change) through
// `onEvent`, entering C++ through guarded(), and the Quiet guard that keeps
// the program's own changes from raising it.
#include <gtk/gtk.h>

#include <functional>
#include <memory>
#include <string>

#include "widgets/controlhost.h"
#include "widgets/layout.h"
#include "widgets/signal.h"

namespace widgets {

class Control;
using Event = std::function<void(Control* sender)>;

class Control {
public:
    Control(ControlHost& owner, const char* name, GtkWidget* widget);
    virtual ~Control();
    Control(const Control&) = delete;
    Control& operator=(const Control&) = delete;

    const std::string& name() const { return name_; }
    GtkWidget* widget() const { return widget_; }
    virtual ControlKind kind() const = 0;

    // Puts the control on its form as the layout row says.
    virtual void applyLayout(const ControlLayout& row);
    // Its place, size and pixel-sized font at the form's scale now: as the
    // layout is applied, and again when the desktop's text scale changes.
    virtual void place();

    // Screen readers read `label` as the control's caption (its labelled-by relation).
    virtual void captionedBy(GtkWidget* label);

    // The text shown when the pointer rests on the control; empty: none.
    // It is also the control's description for screen readers, handed to
    // them once the control has settled (settleLater()).
    void setTooltip(const std::string& text);
    std::string tooltip() const;

    Event onEvent;

protected:
    // The object screen readers see, or nullptr when no accessibility module
    // is loaded: nobody can ask for it then, and nothing is built.
    AtkObject* accessible() const;

    // Screen readers hear the state a control settles in, once. A key that
    // replaces a selected text passes through the emptied text, and an edit's
    // mark is set and cleared again within it; told at once of each change,
    // a screen reader speaks both. So what they read of the control (its
    // description, an edit's invalid state) is handed over by settled() when
    // the toolkit has handled the events at hand, and only where it differs.
    void settleLater();
    // Hands the description (the tooltip) to `accessible`; kinds that tell
    // screen readers more add it.
    virtual void settled(AtkObject* accessible);
    // Sets an accessible object's description where it differs.
    static void describe(AtkObject* accessible, const std::string& text);

    // While one of these lives, changes the program makes raise no event.
    class Quiet {
    public:
        explicit Quiet(Control& c) : c_(c) { ++c_.quiet_; }
        ~Quiet() { --c_.quiet_; }
        Quiet(const Quiet&) = delete;
        Quiet& operator=(const Quiet&) = delete;

    private:
        Control& c_;
    };
    bool quiet() const { return quiet_ > 0; }
    // Raises the event for a change the user made, from a GTK callback. Nothing
    // runs once the form is being torn down: its controls may be gone.
    void userEvent();
    // Connects f, called without arguments, to a signal of the control's
    // widget or one of its parts; f runs only while this control lives (GTK may still emit signals on the
    // widget while the form destroys it after the control).
    template <class F>
    void on(gpointer instance, const char* signal, F f, Connect when = Connect::Before);
    ControlHost& owner_;
    const ControlLayout* row_ = nullptr;  // the layout's row, once applied

private:
    static gboolean settleNow(gpointer self) noexcept;

    std::string name_;
    GtkWidget* widget_;
    int quiet_ = 0;
    guint settling_ = 0;  // the idle source that runs settled(), while one is due
    std::shared_ptr<const Control*> self_ = std::make_shared<const Control*>(this);  // nullptr once destroyed
};

template <class F>
void Control::on(gpointer instance, const char* signal, F f, Connect when) {
    connect<void()>(instance, signal, [self = self_, f] {
        if (*self) f();
    }, when);
}

} // namespace widgets
