#pragma once
// Driving real windows in tests, by job: waits on conditions (ui_wait), shell
// commands that ask another process (ui_command), real key and pointer events
// through XTest (ui_input), what windows show read back (ui_properties), and an
// answerer that reads and clicks the error box as it
// comes (ui_boxanswerer). The walk over the screen's top-level windows
// (ui_toplevels) brings Xlib with it, so a test includes it on its own.
#include "tests/support/ui_boxanswerer.h"
#include "tests/support/ui_command.h"
#include "tests/support/ui_input.h"
#include "tests/support/ui_properties.h"
#include "tests/support/ui_wait.h"
