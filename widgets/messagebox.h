#pragma once
// Modal message box with an error icon and OK and Cancel buttons, which read
// so in every locale (GTK's stock ones would follow it).
#include <gtk/gtk.h>

#include <string>

namespace widgets {

enum class BoxAnswer { Ok, Cancel };

// Runs its own event loop until the user answers. Enter answers OK. Only the
// Cancel button answers Cancel: Escape or closing the box returns OK, since a
// box dismissed in passing must not count as the drastic answer.
BoxAnswer errorMessageBox(GtkWindow* parent, const std::string& title, const std::string& text);

} // namespace widgets
