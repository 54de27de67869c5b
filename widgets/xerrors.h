#pragma once
// X errors another client can cause. A window of another program may go at
// any moment, between the X server naming it to us and our next request
// about it; asking where the pointer is over it then fails with BadWindow.
// GDK ends the program on any X error it was not told to expect, though the
// request's own reply already tells the caller it failed.
namespace widgets {

// Installed once the display is open (GDK's handler is then the one in
// place): a pointer query about a window that is gone is let pass; every
// other error goes to GDK's handler as before, expected or not.
void tolerateGoneWindows();

} // namespace widgets
