#pragma once
// The application-wide error box: every error escaping a handler ends here.
#include <cstddef>
#include <string>

namespace app {

// The box's text:
//   errorBoxText("\"12a\" is an invalid integer")
//     -> "\"12a\" is an invalid integer.\r\rPress OK to ignore and risk data corruption.\rPress Cancel to kill the program."
// A message that already ends with "." gets no second one. A message longer
// than kWholeMessageChars characters (a pasted page of text inside quotation
// marks) keeps its first and last kMessageEndChars characters around "…":
// the box must stay smaller than the screen so that OK and Cancel can be reached.
std::string errorBoxText(std::string message);
inline constexpr std::size_t kWholeMessageChars = 400;
inline constexpr std::size_t kMessageEndChars = 150;

// Shows the box over the main window. OK returns to the event loop; Cancel
// ends the process at once with status 0, without closing the window first.
void showErrorBox(const std::string& message);

} // namespace app
