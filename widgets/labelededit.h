#pragma once
// The labelled edit, and its mark for a text the program does not use.
// Toolkit quirks worked around: GTK's "changed" comes once for a replaced
// selection, so the edit listens to the insertion and deletion notifications
// instead; GTK's accessibility module knows no "invalid entry" state for edits
// (widgets/entryaccessible adds it).
#include <gtk/gtk.h>

#include <string>

#include "widgets/control.h"

namespace widgets {

// Single-line edit with its own caption label 3 pixels (at the form's scale) to one side.
// The event runs after every change of the text: each insertion and each
// deletion the user makes (GTK's one "changed" for replacing a selection is
// two changes here, deletion first), and once for a program-set text that
// differs from the current one. Setting the same text again runs nothing.
// Enter presses the window's default button.
//
// It also knows which of its texts the program took its value from, and can
// be marked while the text shown is not that one: the text in a warning red
// and a frame in the mark's colour (widgets/markframe), a second tooltip line
// saying what the program uses, and the state "invalid entry" for screen
// readers (handed to them once the edit has settled, with the description).
// Marking changes no text, no place or size, and raises no event.
class LabeledEdit : public Control {
public:
    LabeledEdit(ControlHost& owner, const char* name);
    ControlKind kind() const override { return ControlKind::LabeledEdit; }
    void applyLayout(const ControlLayout& row) override;
    // The edit, its caption beside it at the scaled gap, and the mark's frame.
    void place() override;
    std::string text() const;
    // The event of a changed text runs inside this call; what it throws comes out here.
    void setText(const std::string& text);
    GtkWidget* label() const { return label_; }
    std::string caption() const;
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

protected:
    // The description, and the state "invalid entry" while marked.
    void settled(AtkObject* accessible) override;

private:
    // The mark's frame, in the layout's pixels: as wide as a theme's own frame commonly is.
    static constexpr int kMarkFrameWidth = 2;

    GtkWidget* label_;
    std::string last_;  // the text the last event was raised for
    std::string tooltip_;  // the layout's, without the mark's line
    std::string accepted_;
    bool marked_ = false;
};

} // namespace widgets
