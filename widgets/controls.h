#pragma once
// Every control kind, for a form's class that holds them: one small class per
// kind over a GTK2 widget. The plain kinds are in plaincontrols.h; the edit
// and the combo box, which work around toolkit quirks, have files of their own.
#include "widgets/combobox.h"
#include "widgets/labelededit.h"
#include "widgets/plaincontrols.h"
