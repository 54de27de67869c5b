#pragma once
// The program-wide settings that follow the main window's scale, so that the
// windows the program makes without a layout (the error box, the tooltips,
// the camera list) read as the main window does: the font of everything no
// style gives another, and the sizes of the stock icons the program draws (the
// error box's icon and its buttons'), which GTK keeps at their 96-DPI pixels
// however large the texts beside them grow. Set on GTK's default settings,
// above the desktop's choice.
#include "display/textscale.h"

namespace widgets::programscale {

// The program's font: it must come before the first control is made (an edit
// measures its hidden-text character with it as it is created). nullptr
// keeps GTK's.
void setFont(const char* font);

// The settings at the main form's scale: the font as display::TextScale::font
// makes it (where the desktop's DPI is held back, its points become the pixels
// the form's layout grew for, never the desktop's uncapped DPI); the icons at
// the sizes GTK gives them at the start times the factor, to whole pixels
// (GTK's dialog icon, 48 × 48, is 144 × 144 at 3). At a scale of 1, as the
// main form goes, they are as at the start.
void follow(const display::TextScale& scale);

} // namespace widgets::programscale
