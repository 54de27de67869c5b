#pragma once
// Text put into an edit as a person puts it: all of it selected with a click
// and Ctrl+A, then typed over key by key or pasted from the real clipboard.
#include <gtk/gtk.h>

#include <string>

#include "tests/support/uitest.h"
#include "widgets/labelededit.h"

// Clicks into an edit and selects all of its text with Ctrl+A, as a person does.
inline void selectAllIn(widgets::LabeledEdit& edit) {
    uitest::click(edit.widget());
    uitest::pressKey("a", true);
}

// Selects all of an edit's text and types text over it, key by key.
inline void typeOverAll(widgets::LabeledEdit& edit, const std::string& text) {
    selectAllIn(edit);
    uitest::typeText(text);
}

// Puts text on the real clipboard and pastes it over the whole edit's text.
// The paste arrives asynchronously: waits until arrived() says so.
template <class Arrived>
void pasteOverAll(widgets::LabeledEdit& edit, const std::string& text, Arrived arrived) {
    gtk_clipboard_set_text(gtk_clipboard_get(GDK_SELECTION_CLIPBOARD), text.data(), static_cast<gint>(text.size()));
    selectAllIn(edit);
    uitest::pressKey("v", true);
    uitest::waitUntil(arrived, "the pasted text to arrive");
}
