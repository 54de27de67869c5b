#pragma once
// Modal message box with an error icon and OK and Cancel buttons.
#include <gtk/gtk.h>

#include <string>

namespace widgets {

enum class BoxAnswer { Ok, Cancel };

// Runs its own event loop until the user answers; closing the box counts as Cancel.
BoxAnswer errorMessageBox(GtkWindow* parent, const std::string& title, const std::string& text);

} // namespace widgets
