#pragma once
// The plain control kinds: the button, the label and the radio group, each a
// small class over its GTK2 widget with no toolkit quirk to work around. Each
// reports its one event (click or change) through `onEvent`, entering C++
// through guarded().
#include <gtk/gtk.h>

#include <string>
#include <vector>

#include "widgets/control.h"

namespace widgets {

// Push button: the event runs when it is activated by mouse or keyboard. The
// window's default button is also activated by Enter in the window's edits.
class Button : public Control {
public:
    Button(ControlHost& owner, const char* name);
    ControlKind kind() const override { return ControlKind::Button; }
    void applyLayout(const ControlLayout& row) override;
    std::string caption() const;
};

// Plain label; sizes itself to its text.
class Label : public Control {
public:
    Label(ControlHost& owner, const char* name);
    ControlKind kind() const override { return ControlKind::Label; }
    void applyLayout(const ControlLayout& row) override;
    void place() override;
    std::string caption() const;
    void setCaption(const std::string& text);
    // Makes this label the caption of another control: screen readers get it
    // as that control's labelled-by relation.
    void captionOf(Control& target);
};

// Framed group of radio items in one column. The event runs when the user
// changes the selection; setItemIndex runs none.
class RadioGroup : public Control {
public:
    RadioGroup(ControlHost& owner, const char* name);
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
