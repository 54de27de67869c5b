#pragma once
// One small class per control kind over a GTK2 widget. Each reports its one
// event (click or change) through `onEvent`, entering C++ through guarded().
#include <gtk/gtk.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "widgets/layout.h"
#include "widgets/signal.h"

namespace widgets {

class Form;
class Control;
using Event = std::function<void(Control* sender)>;

class Control {
public:
    Control(Form& owner, const char* name, GtkWidget* widget);
    virtual ~Control();
    Control(const Control&) = delete;
    Control& operator=(const Control&) = delete;

    const std::string& name() const { return name_; }
    GtkWidget* widget() const { return widget_; }
    virtual ControlKind kind() const = 0;

    // Puts the control on its form as the layout row says.
    virtual void applyLayout(const ControlLayout& row);

    // The name screen readers announce for the control. Without an
    // accessibility module loaded nobody can ask for it, and nothing is done.
    void setAccessibleName(const std::string& name);

    // The text shown when the pointer rests on the control; empty: none.
    // It is also the control's description for screen readers.
    void setTooltip(const std::string& text);
    std::string tooltip() const;

    Event onEvent;

protected:
    // The object screen readers see, or nullptr when no accessibility module
    // is loaded: nobody can ask for it then, and nothing is built.
    AtkObject* accessible() const;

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
    Form& owner_;

private:
    std::string name_;
    GtkWidget* widget_;
    int quiet_ = 0;
    std::shared_ptr<const Control*> self_ = std::make_shared<const Control*>(this);  // nullptr once destroyed
};

template <class F>
void Control::on(gpointer instance, const char* signal, F f, Connect when) {
    connect<void()>(instance, signal, [self = self_, f] {
        if (*self) f();
    }, when);
}

// Push button: the event runs when it is activated by mouse or keyboard. The
// window's default button is also activated by Enter in the window's edits.
class Button : public Control {
public:
    Button(Form& owner, const char* name);
    ControlKind kind() const override { return ControlKind::Button; }
    void applyLayout(const ControlLayout& row) override;
    std::string caption() const;
};

// Plain label; sizes itself to its text.
class Label : public Control {
public:
    Label(Form& owner, const char* name);
    ControlKind kind() const override { return ControlKind::Label; }
    void applyLayout(const ControlLayout& row) override;
    std::string caption() const;
    void setCaption(const std::string& text);
    // Makes this label the caption of another control: screen readers get it
    // as that control's labelled-by relation.
    void captionOf(Control& target);
};

// Single-line edit with its own caption label 3 pixels (at the desktop's scale) to one side.
// The event runs after every change of the text: each insertion and each
// deletion the user makes (GTK's one "changed" for replacing a selection is
// two changes here, deletion first), and once for a program-set text that
// differs from the current one. Setting the same text again runs nothing.
// Enter presses the window's default button.
//
// It also knows which of its texts the program took its value from, and can
// be marked while the text shown is not that one: the text in a warning red,
// a second tooltip line saying what the program uses, and the state "invalid
// entry" for screen readers. Marking changes no text and raises no event.
class LabeledEdit : public Control {
public:
    LabeledEdit(Form& owner, const char* name);
    ControlKind kind() const override { return ControlKind::LabeledEdit; }
    void applyLayout(const ControlLayout& row) override;
    std::string text() const;
    // The event of a changed text runs inside this call; what it throws comes out here.
    void setText(const std::string& text);
    GtkWidget* label() const { return label_; }
    // Called by GTK's insertion and deletion notifications.
    void textMayHaveChanged();

    // The text the program's value came from: the layout's at first, then
    // each text accept() is called for.
    const std::string& acceptedText() const { return accepted_; }
    // The current text is the one the program uses: remembered, and the mark goes.
    void accept();
    // Marks the edit, with `note` as the tooltip's second line.
    void mark(const std::string& note);
    bool marked() const { return marked_; }

private:
    GtkWidget* label_;
    std::string last_;  // the text the last event was raised for
    std::string tooltip_;  // the layout's, without the mark's line
    std::string accepted_;
    bool marked_ = false;
};

// Combo box with an editable text field. The event runs when the user picks
// an entry from the list, also the one already chosen, or edits the text
// (which leaves no entry selected, index −1); never for a selection the
// program makes. Enter in the text field presses the window's default button.
class ComboBox : public Control {
public:
    ComboBox(Form& owner, const char* name);
    ControlKind kind() const override { return ControlKind::ComboBox; }
    void applyLayout(const ControlLayout& row) override;
    void clear();
    void append(const std::string& item);
    int itemIndex() const;
    void setItemIndex(int index);
    std::string text() const;
    GtkWidget* entry() const;
    int count() const;

private:
    void listShown();
    bool changedSinceListShown_ = false;
};

// Framed group of radio items in one column. The event runs when the user
// changes the selection; setItemIndex runs none.
class RadioGroup : public Control {
public:
    RadioGroup(Form& owner, const char* name);
    ControlKind kind() const override { return ControlKind::RadioGroup; }
    void applyLayout(const ControlLayout& row) override;
    int itemIndex() const;
    void setItemIndex(int index);

private:
    GtkWidget* column_;
    GSList* group_ = nullptr;
    std::vector<GtkWidget*> buttons_;
};

} // namespace widgets
