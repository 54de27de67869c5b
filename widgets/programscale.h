#pragma once
// The program-wide settings that follow the main window's scale, so that the
// windows the program makes without a layout (the error box, the tooltips,
// the camera list) read as the main window does: the font of everything no
// style gives another. Set on GTK's default settings, above the desktop's
// choice.
#include "display/textscale.h"

namespace widgets::programscale {

// The program's font: it must come before the first control is made (an edit
// measures its hidden-text character with it as it is created). nullptr
// keeps GTK's.
void setFont(const char* font);

// The settings at the main form's scale (display::TextScale::font): where the
// desktop's DPI is held back, the font's points become the pixels the form's
// layout grew for, never the desktop's uncapped DPI. At a scale of 1, as the
// main form goes, they are as set.
void follow(const display::TextScale& scale);

} // namespace widgets::programscale
