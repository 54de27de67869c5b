/*
 * Keeps an entry and its caption in step with the layout, and raises an event when the text really
 * differs. User edits arrive through the insert and delete signals and are compared with last_,
 * while program-set text is written under Quiet and raises its event directly. accepted_ is
 * separate: accept() and mark() switch marked_, which place() and settled() read to redo the frame
 * and the accessible state.
 */
#include "widgets/labelededit.h"

#include "widgets/entryaccessible.h"
#include "widgets/markframe.h"

namespace widgets {

LabeledEdit::LabeledEdit(ControlHost& owner, const char* name)
    : Control(owner, name, gtk_entry_new()), label_(gtk_label_new("")) {
    gtk_fixed_put(owner.client(), label_, 0, 0);
    gtk_label_set_mnemonic_widget(GTK_LABEL(label_), widget());  // the edit's accessible name
    // GTK's "changed" comes once for a replaced selection; the insert and delete
    // notifications come once each, after the text has changed.
    on(widget(), "insert-text", [this] { textMayHaveChanged(); }, Connect::After);
    on(widget(), "delete-text", [this] { textMayHaveChanged(); }, Connect::After);
    gtk_entry_set_activates_default(GTK_ENTRY(widget()), TRUE);
    installEntryAccessible();
}

void LabeledEdit::applyLayout(const ControlLayout& row) {
    // The caption's text first: its place follows from its size.
    gtk_label_set_text(GTK_LABEL(label_), row.labelText ? row.labelText : "");
    gtk_misc_set_alignment(GTK_MISC(label_), 0, 0.5);
    Control::applyLayout(row);
    {
        Quiet quiet(*this);
        gtk_entry_set_text(GTK_ENTRY(widget()), row.text);
    }
    last_ = accepted_ = row.text;
    tooltip_ = row.tooltip ? row.tooltip : "";
}

void LabeledEdit::place() {
    Control::place();
    // Before a layout row is set there is no geometry to place the caption by.
    if (!row_) return;
    const display::TextScale& scale = owner_.scale();
    const GdkRectangle edit = scale.rect(row_->left, row_->top, row_->width, row_->height);
    const int gap = scale(kCaptionGap);
    GtkRequisition size;
    gtk_widget_size_request(label_, &size);
    // At scale 1, an edit at x 100, 50 wide, with a 40 wide caption puts it at 100 - 3 - 40 = 57
    // on the left, or at 153 on the right.
    int left = row_->labelSide == LabelSide::Left ? edit.x - gap - size.width : edit.x + edit.width + gap;
    gtk_fixed_move(owner_.client(), label_, left, edit.y + (edit.height - size.height) / 2);
    if (marked_) setMarkFrame(widget(), scale(kMarkFrameWidth));
}

std::string LabeledEdit::text() const {
    return gtk_entry_get_text(GTK_ENTRY(widget()));
}

std::string LabeledEdit::caption() const {
    return gtk_label_get_text(GTK_LABEL(label_));
}

void LabeledEdit::setText(const std::string& text) {
    if (text == this->text()) return;
    {
        Quiet quiet(*this);
        gtk_entry_set_text(GTK_ENTRY(widget()), text.c_str());
    }
    // The quiet signals left last_ alone. Were it still "5" after "57" is set, the user deleting
    // the 7 would raise no event.
    last_ = text;
    if (onEvent) onEvent(this);
}

void LabeledEdit::textMayHaveChanged() {
    if (quiet()) return;
    std::string now = text();
    if (now == last_) return;  // an insertion or deletion of nothing
    // Stored before the event runs, so a handler that calls setText() leaves its own newer text in
    // last_.
    last_ = now;
    userEvent();
}

void LabeledEdit::accept() {
    accepted_ = text();
    if (!marked_) return;
    marked_ = false;
    gtk_widget_modify_text(widget(), GTK_STATE_NORMAL, nullptr);
    setMarkFrame(widget(), 0);
    setTooltip(tooltip_);
}

void LabeledEdit::mark(const std::string& note) {
    // Built from tooltip_ so that a second note replaces the first, even when the edit is already
    // marked.
    setTooltip(tooltip_.empty() ? note : tooltip_ + "\n" + note);
    if (marked_) return;
    marked_ = true;
    GdkColor red = warningRed(gtk_widget_get_style(widget())->base[GTK_STATE_NORMAL]);
    gtk_widget_modify_text(widget(), GTK_STATE_NORMAL, &red);
    // Seen on an emptied edit too, which has no text to be red.
    setMarkFrame(widget(), owner_.scale()(kMarkFrameWidth));
}

void LabeledEdit::settled(AtkObject* accessible) {
    Control::settled(accessible);
    setEntryInvalid(widget(), marked_);
}

} // namespace widgets
