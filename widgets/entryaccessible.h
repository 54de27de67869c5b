#pragma once
// The "invalid entry" state that screen readers announce, for edits whose text
// the program does not use. GTK's accessibility module computes an edit's
// states itself and has no such one, so its accessible type for edits is
// derived here, as ATK's own ATK_DEFINE_TYPE derives from a module's types,
// and made the one the module builds for every GtkEntry.
#include <gtk/gtk.h>

namespace widgets {

// Installs the derived type; must come before any edit's accessible object is
// made. Without an accessibility module loaded nobody can ask, and nothing is done.
void installEntryAccessible();

// Sets or clears the state of one edit; a screen reader hears of the change at once.
void setEntryInvalid(GtkWidget* entry, bool invalid);

} // namespace widgets
