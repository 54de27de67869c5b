#pragma once
// The combo box with an editable text field.
// Toolkit quirks worked around: GTK sends no "changed" when the entry picked
// from the list is the one already chosen, so each entry of the list's menu is
// listened to; a theme may show the list as a tree view without such entries,
// so an rc style keeps it a menu; the arrow button would be a tab stop of its
// own, and is taken out of the focus chain. Screen readers meet the text
// field, not the box, when it has the focus: the field is captioned and
// described as the box is, and the box, unnamed, is read by the camera it
// shows, as a sighted user reads it.
#include <gtk/gtk.h>

#include <string>

#include "widgets/control.h"

namespace widgets {

// Combo box with an editable text field. The event runs when the user picks
// an entry from the list, also the one already chosen, or edits the text
// (which leaves no entry selected, index −1); never for a selection the
// program makes. Enter in the text field presses the window's default button.
class ComboBox : public Control {
public:
    ComboBox(ControlHost& owner, const char* name);
    ControlKind kind() const override { return ControlKind::ComboBox; }
    void applyLayout(const ControlLayout& row) override;
    void clear();
    void append(const std::string& item);
    int itemIndex() const;
    void setItemIndex(int index);
    std::string text() const;
    GtkWidget* entry() const;
    int count() const;
    void captionedBy(GtkWidget* label) override;

protected:
    void settled(AtkObject* accessible) override;

private:
    void listShown();
    bool changedSinceListShown_ = false;
};

} // namespace widgets
